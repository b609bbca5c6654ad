// The search structures behind the comparison: a table that numbers keys, the suffix
// order of a sequence of numbers, and trees over it and over article 2's marks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// Numbers distinct keys 0, 1, 2 ... in the order they are first met; a small open-addressing
// table, since the node-based standard map spends most of its time allocating.
template <class TKey, class TEqual> class TIdTable {
  public:
    int Count() const { return int(FKeys.size()); }

    int Find(std::uint64_t Hash, const TKey& Key) const {
        if (FSlots.empty())
            return -1;
        for (std::size_t i = Hash & FMask;; i = (i + 1) & FMask) {
            const TSlot& S = FSlots[i];
            if (S.Id < 0 || (S.Hash == Hash && TEqual()(FKeys[std::size_t(S.Id)], Key)))
                return S.Id;
        }
    }

    int Intern(std::uint64_t Hash, const TKey& Key) {
        if (2 * (FKeys.size() + 1) > FSlots.size())
            Grow();
        std::size_t i = Hash & FMask;
        for (; FSlots[i].Id >= 0; i = (i + 1) & FMask)
            if (FSlots[i].Hash == Hash && TEqual()(FKeys[std::size_t(FSlots[i].Id)], Key))
                return FSlots[i].Id;
        FSlots[i] = {Hash, Count()};
        FKeys.push_back(Key);
        return FSlots[i].Id;
    }

  private:
    struct TSlot {
        std::uint64_t Hash;
        std::int32_t Id; // -1 for a free slot
    };

    void Grow() {
        const std::vector<TSlot> Old = std::move(FSlots);
        FSlots.assign(std::max<std::size_t>(1024, 2 * Old.size()), TSlot{0, -1});
        FMask = FSlots.size() - 1;
        for (const TSlot& S : Old) {
            if (S.Id < 0)
                continue;
            std::size_t i = S.Hash & FMask;
            while (FSlots[i].Id >= 0)
                i = (i + 1) & FMask;
            FSlots[i] = S;
        }
    }

    std::vector<TSlot> FSlots;
    std::size_t FMask = 0;
    std::vector<TKey> FKeys;
};

// The smallest of each stretch of values, to find the nearest value below a bound on
// either side of a place.
class TMinTree {
  public:
    explicit TMinTree(const std::vector<int>& Values);
    // The first place from From on whose value is below Bound, or -1.
    int FirstBelow(int From, int Bound) const;
    // The last place up to To whose value is below Bound, or -1.
    int LastBelow(int To, int Bound) const;

  private:
    int FCount;
    int FSize = 1;
    std::vector<int> FNodes;
};

// Article 2's words as runs of the words a search accepts, for each of seven ways of
// accepting: way 0 takes unmarked words only, way 1 to 6 unmarked words and those marked
// with the run colour of that index. A word's mark is a bit: bit 0 for unmarked, else the
// bit of its run colour's index. A way is brought up to date only when it is searched, since
// many comparisons search one or two of them.
class TRunTree {
  public:
    static constexpr int Ways = 7;
    explicit TRunTree(std::vector<unsigned> Marks);
    // Gives the words First to Last the one mark.
    void Mark(int First, int Last, unsigned Mark);
    // The first word from From on that begins Length accepted words in a row, or -1.
    int FirstRun(int From, int Length, int Way);

  private:
    // Accepted words in a row at the start and at the end of a node, and the most anywhere.
    struct TRuns {
        int First, Last, Most;
    };
    struct TWay {
        std::vector<TRuns> Nodes;               // empty until first searched
        std::vector<std::pair<int, int>> Stale; // ranges of words marked since
        int StaleWords = 0;
    };
    static bool Accepts(unsigned Mark, int Way) { return (Mark & (1u | 1u << Way)) != 0; }
    int Start(int Node, int Depth) const { return (Node - (1 << Depth)) * (FSize >> Depth); }
    static void Combine(std::vector<TRuns>& Nodes, int Node, int Length);
    void Refresh(int Way);
    int Inside(const std::vector<TRuns>& Nodes, int Node, int Depth, int Carry, int Length) const;

    std::vector<unsigned> FMarks;
    int FCount;
    int FSize = 1;
    int FDepth = 0; // of the leaves
    TWay FWays[Ways];
};

// Values that are not negative, each kept by its place, so that any stretch of places tells
// its smallest value from a bound on without a look at each (a wavelet matrix: one bit row
// per bit of the values, each row with the values ordered by the bits above it).
class TValueIndex {
  public:
    explicit TValueIndex(const std::vector<int>& Values);
    // The smallest value at least Bound among the places First to Last, or -1.
    int SmallestFrom(int First, int Last, int Bound) const;

  private:
    struct TRow {
        std::vector<std::uint64_t> Bits;
        std::vector<int> OnesBefore; // by 64-bit word
        int Zeros = 0;
    };
    int Zeros(const TRow& Row, int Place) const;

    std::vector<TRow> FRows; // the highest bit first
};

// Sorts the suffixes of Text, whose values lie below Alphabet; Rank becomes the place of each
// suffix in the order.
std::vector<int> SortSuffixes(const std::vector<int>& Text, int Alphabet, std::vector<int>& Rank);
// How many values each suffix has in common with the one before it in the order; -1 for
// the first.
std::vector<int> CommonPrefixes(const std::vector<int>& Text, const std::vector<int>& Suffixes,
                                const std::vector<int>& Rank);
