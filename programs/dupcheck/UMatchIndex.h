// The fast search behind the comparison. Words are interned once, so equal texts are equal
// numbers, and a window is looked for only where its first words occur in article 2; where
// every marked word would be refused, marked places are skipped; a candidate's words are
// walked only when their hash equals the window's. Gives the same marks as testing every
// position of article 2 word by word.
#pragma once

#include "UWords.h"

#include <cstdint>
#include <vector>

class TMatchIndex {
  public:
    TMatchIndex(const QString& Text1, TListWords& Words1, const QString& Text2, TListWords& Words2);

    // Looks for the window WindowFirst..WindowLast of article 1 in article 2 and marks a match.
    bool FindMatch(int WindowFirst, int WindowLast);
    int MarkedWords2() const { return FMarked2; }

  private:
    // Lists of ascending positions of article 2, each followed by a sentinel slot.
    struct TPositionLists {
        std::vector<int> Start; // first slot of each list, and one past the last list
        std::vector<int> Pos;
        std::vector<int> SlotOf; // slot of each position, -1 when it is in no list
        std::vector<int> Parent; // a slot, or a later one when it holds a marked position
        void Build(const std::vector<int>& ListOf, int ListCount);
        int FirstSlotFrom(int List, int From) const;
        int FindUnmarked(int Slot);
        void SetMarked(int Position);
    };
    struct TWindow {
        int First;
        int Length;
        bool NewRun;
        std::int32_t RunColor;
    };

    void InternWords(const QString& Text1, const QString& Text2);
    void BuildPairs();
    void BuildHashes();
    static std::uint64_t RangeHash(const std::vector<std::uint64_t>& Prefix, int First, int Length,
                                   const std::vector<std::uint64_t>& Powers);
    int PairList(int Word1) const;
    bool Marked1(int Word) const { return FWords1[Word].Color != clWhite; }
    bool Marked2(int Word) const { return FWords2[Word].Color != clWhite; }
    bool StepPasses(const TWindow& W, int Candidate, int K) const;
    bool StepsPass(const TWindow& W, int Candidate, int Steps) const;
    int FirstCandidate(const TWindow& W, int From, int Steps);
    int FirstReachingLastStep(const TWindow& W, int From);
    int FirstFullMatch(const TWindow& W);
    void MarkMatch(TWindow& W, int MatchFirst);

    TListWords& FWords1;
    TListWords& FWords2;
    std::vector<int> FId1, FId2;
    std::vector<std::uint64_t> FPairKeys; // the distinct word pairs of article 2, sorted
    TPositionLists FSingles, FPairs;
    std::vector<std::uint64_t> FHash1, FHash2, FPowers; // prefix hashes of the word ids
    int FLast2;
    int FSearchPos = -1;
    int FColorIndex = 0;
    int FMarked2 = 0;
};
