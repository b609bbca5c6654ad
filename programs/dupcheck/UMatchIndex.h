// The fast search behind the comparison. Words are interned once, so equal texts are equal
// numbers. A suffix array over both articles gives, for any run of a window's words, the
// places in article 2 where exactly that run stands, in text order; a tree over article 2's
// marks finds the next stretch of words that no mark refuses and that is long enough for the
// window, so whole stretches of refused places are passed in one step. Gives the same marks as
// testing every position of article 2 word by word.
#pragma once

#include "USearchTrees.h"
#include "UWords.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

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
    // The places in article 2 of one run of words: the suffixes from FirstRank to LastRank
    // in the order, and, when they are listed, their slice of FPlaces, ascending.
    struct TPlaces {
        int FirstRank;
        int LastRank;
        bool Listed;
        int Begin;
        int End;
    };

    void InternWords(const QString& Text1, const QString& Text2);
    void BuildSuffixArray();
    TPlaces PlacesOf(int First, int Length);
    void ListPlaces(int Lo, int Hi);
    int NextPlace(TPlaces& Places, int From);
    bool Marked1(int Word) const { return FWords1[Word].Color != clWhite; }
    bool Marked2(int Word) const { return FWords2[Word].Color != clWhite; }
    // The first unmarked word of article 1 from From on; its word count when there is none.
    int FirstUnmarked1(int From);
    bool StepPasses(const TWindow& W, int Candidate, int K) const;
    int FirstCandidate(const TWindow& W, int From, int Steps);
    int FirstReachingLastStep(const TWindow& W, int From);
    int FirstFullMatch(const TWindow& W);
    struct TMarkedRange {
        int First = 0;
        int Last = -1;
        std::int32_t Color = clWhite;
    };
    static int FirstToMark(const TMarkedRange& Before, int First, std::int32_t Color);
    void MarkMatch(TWindow& W, int MatchFirst);

    TListWords& FWords1;
    TListWords& FWords2;
    std::vector<int> FId1, FId2;
    std::vector<int> FUnmarkedFrom1; // the word itself while unmarked, else a later word
    // The suffixes of article 2's ids, a separator and article 1's ids, in order, and the
    // place in that order of each.
    std::vector<int> FSuffixes, FRankOf;
    TMinTree FCommon{{}}; // words in common with the suffix before, by place in the order
    std::vector<int> FPlaces;
    // The place in article 2 of each suffix by its rank, past article 2 for article 1's, for
    // runs of words whose places are too many to list; made when first needed.
    std::optional<TValueIndex> FPlaceByRank;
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
    TRefusedPlaces& RefusedPlaces(const TPlaces& Places, int Steps, int Mode);
    std::int64_t FRegained[7] = {};          // matches that gave words the colour over another
    int FLastRegained[7] = {};               // the last word the last of them did that to
    TMarkedRange FLastMarked1, FLastMarked2; // the words the last match marked
    int FLast2;
    int FSearchPos = -1;
    int FColorIndex = 0;
    int FMarked2 = 0;
};
