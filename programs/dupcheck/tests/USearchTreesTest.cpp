/*
 * Compares TRunTree and TValueIndex with plain loops over the same random data. The run test
 * changes the tree and a vector of marks in step and searches both after each round, while the
 * value test builds an index once and queries it many times. The seeds are fixed, so a failure can
 * be repeated, and the failure messages give the sizes and arguments of the query.
 */
#include "USearchTrees.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The first word from From on that begins Length accepted words in a row, word by word.
int WalkedFirstRun(const std::vector<unsigned>& Marks, int From, int Length, int Way) {
    int Run = 0;
    for (int Word = From; Word < int(Marks.size()); ++Word) {
        Run = (Marks[std::size_t(Word)] & (1u | 1u << Way)) != 0 ? Run + 1 : 0;
        if (Run >= Length)
            return Word - Length + 1;
    }
    return -1;
}

// Marks of few colours in stretches, as matches leave them, searched in every way between
// changes; some ways are searched rarely, so that their updates pile up.
TEST(RunTree, FirstRunAgreesWithAWalkOverTheWords) {
    std::mt19937 Random(7);
    const auto Pick = [&](int Below) {
        return std::uniform_int_distribution<int>(0, Below - 1)(Random);
    };
    for (int Count : {0, 1, 2, 5, 64, 100, 333}) {
        std::vector<unsigned> Marks(std::size_t(Count), 1u);
        TRunTree Tree(Marks);
        for (int Round = 0; Round < 300; ++Round) {
            // The test for Count comes first because Pick(0) would ask for a number from 0 to -1,
            // which the distribution does not allow.
            if (Count > 0 && Pick(2) == 0) {
                const int First = Pick(Count);
                const int Last = std::min(Count - 1, First + Pick(12));
                // The mark is 2, 4 or 8 and replaces the old one, so a marked word loses bit 0 and
                // is then accepted in one way only.
                const unsigned Mark = 1u << (1 + Pick(3));
                Tree.Mark(First, Last, Mark);
                // Mark includes Last but std::fill stops before its end, hence the + 1. Both must
                // cover the same words or the comparison fails.
                std::fill(Marks.begin() + First, Marks.begin() + Last + 1, Mark);
            }
            const int Way = Pick(8) == 0 ? Pick(TRunTree::Ways) : Pick(3);
            // From runs from -1 to Count, so both places just outside the words are tried; each
            // must give -1.
            const int From = Pick(Count + 2) - 1;
            const int Length = 1 + Pick(20);
            const int Expected = From < 0 ? -1 : WalkedFirstRun(Marks, From, Length, Way);
            ASSERT_EQ(Tree.FirstRun(From, Length, Way), Expected)
                << Count << " words, round " << Round << ", from " << From << ", length " << Length
                << ", way " << Way;
        }
    }
}

TEST(ValueIndex, SmallestFromAgreesWithALookAtEachPlace) {
    std::mt19937 Random(11);
    const auto Pick = [&](int Below) {
        return std::uniform_int_distribution<int>(0, Below - 1)(Random);
    };
    // The counts include 63, 64 and 65, on both sides of a power of two, and the empty list.
    for (int Count : {0, 1, 2, 63, 64, 65, 200}) {
        for (int Highest : {0, 1, 5, 1000}) {
            std::vector<int> Values(static_cast<std::size_t>(Count));
            for (int& V : Values)
                V = Pick(Highest + 1);
            const TValueIndex Index(Values);
            for (int Query = 0; Query < 200; ++Query) {
                const int First = Pick(Count + 1);
                // Last can be First - 1, an empty range that must give -1.
                const int Last = std::min(Count - 1, First + Pick(80) - 1);
                // Bounds run from -1, which lets every value through, to Highest + 1, which lets
                // none through.
                const int Bound = Pick(Highest + 3) - 1;
                // The values are never negative, so -1 can stand for no result. For 4, 0, 2 and
                // bound 1 the loop ends with 2.
                int Expected = -1;
                for (int i = First; i <= Last; ++i)
                    if (Values[std::size_t(i)] >= Bound &&
                        (Expected < 0 || Values[std::size_t(i)] < Expected))
                        Expected = Values[std::size_t(i)];
                ASSERT_EQ(Index.SmallestFrom(First, Last, Bound), Expected)
                    << Count << " values up to " << Highest << ", places " << First << " to "
                    << Last << ", bound " << Bound;
            }
        }
    }
}

} // namespace
