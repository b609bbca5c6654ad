// Whether some work grows linearly with its input, measured robustly on a busy machine.
#pragma once

#include <functional>
#include <gtest/gtest.h>

// Makes the work for an input Times as large as the smallest, ready to run.
using TSizedWork = std::function<std::function<void()>(int Times)>;

// Times the work, on the thread's processor clock, on an input and on one 8 times as
// large, in turns, the best of several runs of each: a busy machine only ever adds time,
// so the best run is the closest to the work's own. Linear work takes about 8 times as
// long on the larger input (a little more once it outgrows the caches), quadratic work
// about 64; more than 24 fails. The runs stop at the first pair after the third that
// passes, or once the larger runs have taken a second, so quadratic work fails after
// few of its own slow runs.
testing::AssertionResult GrowsLinearly(const TSizedWork& Work);
