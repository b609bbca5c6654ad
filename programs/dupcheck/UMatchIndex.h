// The fast search behind the comparison. Words are interned once, so equal texts are equal
// numbers. A suffix array over both articles gives, for any run of a window's words, the
// places in article 2 where exactly that run stands, in text order; a tree over article 2's
// marks finds the next stretch of words that no mark refuses and that is long enough for the
// window, so whole stretches of refused places are passed in one step. Gives the same marks as
// testing every position of article 2 word by word.
#pragma once

#include "UWords.h"

#include <algorithm>
#include <cstdint>
#include <functional>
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

class TMatchIndex {
  public:
    TMatchIndex(const QString& Text1, TListWords& Words1, const QString& Text2, TListWords& Words2);

    // Looks for the window WindowFirst..WindowLast of article 1 in article 2 and marks a match.
    bool FindMatch(int WindowFirst, int WindowLast);
    int MarkedWords2() const { return FMarked2; }

  private:
    struct TWindow {
        int First;
        int Length;
        bool NewRun;
        std::int32_t RunColor;
    };
    // A slice of FPlaces: the places in article 2 of one run of words, ascending, and the
    // first rank of the suffixes that begin with that run.
    struct TPlaces {
        int Begin;
        int End;
        int FirstRank;
    };

    void InternWords(const QString& Text1, const QString& Text2);
    void BuildSuffixArray();
    TPlaces PlacesOf(int First, int Length);
    bool Marked1(int Word) const { return FWords1[Word].Color != clWhite; }
    bool Marked2(int Word) const { return FWords2[Word].Color != clWhite; }
    bool StepPasses(const TWindow& W, int Candidate, int K) const;
    int FirstCandidate(const TWindow& W, int From, int Steps);
    int FirstReachingLastStep(const TWindow& W, int From);
    int FirstFullMatch(const TWindow& W);
    void MarkMatch(TWindow& W, int MatchFirst);

    TListWords& FWords1;
    TListWords& FWords2;
    std::vector<int> FId1, FId2;
    // The suffixes of article 2's ids, a separator and article 1's ids, in order, and the
    // place in that order of each.
    std::vector<int> FSuffixes, FRankOf;
    TMinTree FCommon{{}}; // words in common with the suffix before, by place in the order
    std::vector<int> FPlaces;
    using TNumbers = TIdTable<std::uint64_t, std::equal_to<std::uint64_t>>;
    TNumbers FPlaceIds; // by the first and last place in the order, of FPlaceLists
    std::vector<TPlaces> FPlaceLists;
    TRunTree FRuns{{}};
    // Places found refused, by run of words and by what is accepted (0 while a new run is
    // looked for, else the run colour's index): none from From up to To is worth trying
    // again as long as no word has since been given that colour over another.
    struct TRefusedPlaces {
        int From = 0;
        int To = 0;
        std::int64_t Regained = -1;
    };
    TNumbers FRefusedIds; // by run of words and way of accepting, of FRefused
    std::vector<TRefusedPlaces> FRefused;
    std::int64_t FRegained[7] = {};
    int FLast2;
    int FSearchPos = -1;
    int FColorIndex = 0;
    int FMarked2 = 0;
};
