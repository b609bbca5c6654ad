// The fast search behind the comparison. Words are interned once, so equal texts are equal
// numbers, and a window is looked for only where its first one, two or four words occur in
// article 2; where every marked word would be refused, marked places are skipped; a
// candidate's words are walked only when their hash equals the window's. Gives the same
// marks as testing every position of article 2 word by word.
#pragma once

#include "UWords.h"

#include <algorithm>
#include <cstdint>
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
    struct TSameKey {
        bool operator()(std::uint64_t A, std::uint64_t B) const { return A == B; }
    };
    struct TGramLists {
        TIdTable<std::uint64_t, TSameKey> Ids;
        TPositionLists Lists;
        bool Built = false;
    };
    TGramLists& Grams(int Size);
    TPositionLists& ListsFor(const TWindow& W, int Steps, int& List);
    void BuildHashes();
    static std::uint64_t RangeHash(const std::vector<std::uint64_t>& Prefix, int First, int Length,
                                   const std::vector<std::uint64_t>& Powers);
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
    TPositionLists FSingles;
    TGramLists FGrams[2];                               // runs of two and of four words
    std::vector<std::uint64_t> FHash1, FHash2, FPowers; // prefix hashes of the word ids
    int FLast2;
    int FSearchPos = -1;
    int FColorIndex = 0;
    int FMarked2 = 0;
};
