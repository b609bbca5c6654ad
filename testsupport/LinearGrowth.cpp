#include "LinearGrowth.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr int SmallRuns = 7;
constexpr int LargeRuns = 7;
constexpr double MaxRatio = 8;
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
    const std::function<void()> small = Work(1);
    const std::function<void()> large = Work(4);
    small(); // first touches of the memory and the code
    double bestSmall = TimeOf(small);
    for (int run = 1; run < SmallRuns; ++run)
        bestSmall = std::min(bestSmall, TimeOf(small));
    double bestLarge = 0;
    double spent = 0;
    int runs = 0;
    while (runs < LargeRuns && spent < LargeBudget) {
        const double time = TimeOf(large);
        bestLarge = runs++ ? std::min(bestLarge, time) : time;
        spent += time;
        if (bestLarge <= bestSmall * MaxRatio)
            return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "4 times the input took " << bestLarge / bestSmall << " times as long: " << bestSmall
           << " ms, then " << bestLarge << " ms (best of " << SmallRuns << " and " << runs
           << " runs)";
}
