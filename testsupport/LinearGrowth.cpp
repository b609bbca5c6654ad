#include "LinearGrowth.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <malloc.h>

namespace {

constexpr int Growth = 8;
constexpr double MaxRatio = 24;
constexpr int MinRuns = 3;
constexpr int MaxRuns = 15;
constexpr double LargeBudget = 1000; // ms

// The processor time of this thread: time other processes take it off the processor
// does not count.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double TimeOf(const std::function<void()>& Run) {
    const double start = ThreadMilliseconds();
    Run();
    return ThreadMilliseconds() - start;
}

} // namespace

testing::AssertionResult GrowsLinearly(const TSizedWork& Work) {
    // Memory freed by a run stays with the process, so that each run of the larger
    // input does not pay again for fresh pages the smaller one never needs.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const std::function<void()> small = Work(1);
    const std::function<void()> large = Work(Growth);
    small(); // first touches of the memory and the code
    double bestSmall = std::numeric_limits<double>::infinity();
    double bestLarge = bestSmall;
    double spent = 0;
    int runs = 0;
    // The two take turns, so that both meet the machine as busy as it is at the time.
    while (runs < MaxRuns && spent < LargeBudget) {
        bestSmall = std::min(bestSmall, TimeOf(small));
        const double time = TimeOf(large);
        bestLarge = std::min(bestLarge, time);
        spent += time;
        if (++runs >= MinRuns && bestLarge <= bestSmall * MaxRatio)
            return testing::AssertionSuccess();
    }
    if (bestLarge <= bestSmall * MaxRatio)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << Growth << " times the input took " << bestLarge / bestSmall
           << " times as long: " << bestSmall << " ms, then " << bestLarge << " ms (best of "
           << runs << " runs each)";
}
