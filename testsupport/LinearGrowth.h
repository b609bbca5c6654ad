// Whether some work grows linearly with its input, measured robustly on a busy machine.
#pragma once

#include <functional>
#include <gtest/gtest.h>

// Makes the work for an input Times as large as the smallest, ready to run.
using TSizedWork = std::function<std::function<void()>(int Times)>;

// Times the work, on the thread's processor clock, on an input and on one four times as
// large, the best of several runs of each: a busy machine only ever adds time, so the
// best run is the closest to the work's own. Linear work takes about 4 times as long on
// the larger input, quadratic work about 16; more than 8 fails. The larger runs stop at
// the first that passes, or once they have taken a second, so quadratic work fails
// without many of its own slow runs.
testing::AssertionResult GrowsLinearly(const TSizedWork& Work);
