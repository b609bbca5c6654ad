#include "LinearGrowth.h"

#include <algorithm>
#include <chrono>

namespace {

using TClock = std::chrono::steady_clock;

constexpr int SmallRuns = 7;
constexpr int LargeRuns = 7;
constexpr double MaxRatio = 8;
constexpr std::chrono::seconds LargeBudget{1};

TClock::duration TimeOf(const std::function<void()>& Run) {
    const TClock::time_point start = TClock::now();
    Run();
    return TClock::now() - start;
}

double Milliseconds(TClock::duration Time) {
    return std::chrono::duration<double, std::milli>(Time).count();
}

} // namespace

testing::AssertionResult GrowsLinearly(const TSizedWork& Work) {
    const std::function<void()> small = Work(1);
    const std::function<void()> large = Work(4);
    small(); // first touches of the memory and the code
    TClock::duration bestSmall = TClock::duration::max();
    for (int run = 0; run < SmallRuns; ++run)
        bestSmall = std::min(bestSmall, TimeOf(small));
    TClock::duration bestLarge = TClock::duration::max();
    TClock::duration spent{};
    int runs = 0;
    while (runs < LargeRuns && spent < LargeBudget) {
        const TClock::duration time = TimeOf(large);
        ++runs;
        spent += time;
        bestLarge = std::min(bestLarge, time);
        if (bestLarge <= bestSmall * MaxRatio)
            return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "4 times the input took " << Milliseconds(bestLarge) / Milliseconds(bestSmall)
           << " times as long: " << Milliseconds(bestSmall) << " ms, then "
           << Milliseconds(bestLarge) << " ms (best of " << SmallRuns << " and " << runs
           << " runs)";
}
