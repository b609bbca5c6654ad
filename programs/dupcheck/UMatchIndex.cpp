#include "UMatchIndex.h"

#include "UDuplicates.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Only the letters A to Z count as equal to their lower-case forms.
std::u16string FoldAsciiCase(const QString& Text) {
    std::u16string Folded(reinterpret_cast<const char16_t*>(Text.utf16()), Text.size());
    for (char16_t& C : Folded)
        if (C >= u'A' && C <= u'Z')
            C = char16_t(C + 32);
    return Folded;
}

std::uint64_t PairKey(int A, int B) {
    return std::uint64_t(A) << 32 | std::uint32_t(B);
}

} // namespace

void TMatchIndex::TPositionLists::Build(const std::vector<int>& ListOf, int ListCount) {
    std::vector<int> Sizes(std::size_t(ListCount), 0);
    for (int L : ListOf)
        if (L >= 0)
            ++Sizes[std::size_t(L)];
    Start.assign(std::size_t(ListCount) + 1, 0);
    for (int L = 0; L < ListCount; ++L)
        Start[std::size_t(L) + 1] = Start[std::size_t(L)] + Sizes[std::size_t(L)] + 1;
    Pos.assign(std::size_t(Start.back()), INT_MAX);
    SlotOf.assign(ListOf.size(), -1);
    std::vector<int> Next(Start.begin(), Start.end() - 1);
    for (std::size_t P = 0; P < ListOf.size(); ++P) {
        if (ListOf[P] < 0)
            continue;
        const int Slot = Next[std::size_t(ListOf[P])]++;
        Pos[std::size_t(Slot)] = int(P);
        SlotOf[P] = Slot;
    }
    Parent.resize(Pos.size());
    std::iota(Parent.begin(), Parent.end(), 0);
}

int TMatchIndex::TPositionLists::FirstSlotFrom(int List, int From) const {
    const auto First = Pos.begin() + Start[std::size_t(List)];
    const auto Sentinel = Pos.begin() + Start[std::size_t(List) + 1] - 1;
    return int(std::lower_bound(First, Sentinel, From) - Pos.begin());
}

int TMatchIndex::TPositionLists::FindUnmarked(int Slot) {
    while (Parent[std::size_t(Slot)] != Slot) {
        Parent[std::size_t(Slot)] = Parent[std::size_t(Parent[std::size_t(Slot)])];
        Slot = Parent[std::size_t(Slot)];
    }
    return Slot;
}

void TMatchIndex::TPositionLists::SetMarked(int Position) {
    const int Slot = SlotOf[std::size_t(Position)];
    if (Slot >= 0)
        Parent[std::size_t(Slot)] = Slot + 1;
}

TMatchIndex::TMatchIndex(const QString& Text1, TListWords& Words1, const QString& Text2,
                         TListWords& Words2)
    : FWords1(Words1), FWords2(Words2), FLast2(Words2.Count() - 1) {
    InternWords(Text1, Text2);
    BuildPairs();
    BuildHashes();
}

void TMatchIndex::BuildHashes() {
    constexpr std::uint64_t Base = 0x9E3779B97F4A7C15ULL;
    const auto Prefix = [](const std::vector<int>& Ids, std::vector<std::uint64_t>& Out) {
        Out.assign(Ids.size() + 1, 0);
        for (std::size_t i = 0; i < Ids.size(); ++i)
            Out[i + 1] = Out[i] * Base + std::uint64_t(std::int64_t(Ids[i])) + 0x5BD1E995ULL;
    };
    Prefix(FId1, FHash1);
    Prefix(FId2, FHash2);
    FPowers.assign(std::max(FId1.size(), FId2.size()) + 1, 1);
    for (std::size_t i = 1; i < FPowers.size(); ++i)
        FPowers[i] = FPowers[i - 1] * Base;
}

std::uint64_t TMatchIndex::RangeHash(const std::vector<std::uint64_t>& Prefix, int First,
                                     int Length, const std::vector<std::uint64_t>& Powers) {
    return Prefix[std::size_t(First + Length)] -
           Prefix[std::size_t(First)] * Powers[std::size_t(Length)];
}

void TMatchIndex::InternWords(const QString& Text1, const QString& Text2) {
    const std::u16string Folded1 = FoldAsciiCase(Text1);
    const std::u16string Folded2 = FoldAsciiCase(Text2);
    std::unordered_map<std::u16string_view, int> Ids;
    Ids.reserve(std::size_t(FWords1.Count() + FWords2.Count()));
    const auto Intern = [&Ids](const std::u16string& Folded, const TListWords& Words,
                               std::vector<int>& Out) {
        Out.resize(std::size_t(Words.Count()));
        for (int i = 0; i < Words.Count(); ++i) {
            const std::u16string_view Text(Folded.data() + Words[i].StartPos - 1,
                                           std::size_t(Words[i].EndPos - Words[i].StartPos));
            Out[std::size_t(i)] = Ids.try_emplace(Text, int(Ids.size())).first->second;
        }
    };
    Intern(Folded2, FWords2, FId2);
    const int Ids2 = int(Ids.size());
    Intern(Folded1, FWords1, FId1);
    // Words that only article 1 has can never match: they get no list of their own.
    FSingles.Build(FId2, Ids2);
    for (int& Id : FId1)
        if (Id >= Ids2)
            Id = -1 - Id;
}

void TMatchIndex::BuildPairs() {
    std::vector<std::uint64_t> Keys;
    for (int b = 0; b < FLast2; ++b)
        Keys.push_back(PairKey(FId2[std::size_t(b)], FId2[std::size_t(b) + 1]));
    FPairKeys = Keys;
    std::sort(FPairKeys.begin(), FPairKeys.end());
    FPairKeys.erase(std::unique(FPairKeys.begin(), FPairKeys.end()), FPairKeys.end());
    std::vector<int> ListOf(FId2.size(), -1);
    for (std::size_t b = 0; b < Keys.size(); ++b)
        ListOf[b] =
            int(std::lower_bound(FPairKeys.begin(), FPairKeys.end(), Keys[b]) - FPairKeys.begin());
    FPairs.Build(ListOf, int(FPairKeys.size()));
}

int TMatchIndex::PairList(int Word1) const {
    const std::uint64_t Key = PairKey(FId1[std::size_t(Word1)], FId1[std::size_t(Word1) + 1]);
    const auto Found = std::lower_bound(FPairKeys.begin(), FPairKeys.end(), Key);
    if (Found == FPairKeys.end() || *Found != Key)
        return -1;
    return int(Found - FPairKeys.begin());
}

bool TMatchIndex::StepPasses(const TWindow& W, int Candidate, int K) const {
    const int A = W.First + K;
    const int B = Candidate + K;
    if (FId1[std::size_t(A)] != FId2[std::size_t(B)])
        return false;
    if (Marked2(B) && (W.NewRun || FWords2[B].Color != W.RunColor))
        return false;
    return !(W.NewRun && !Marked1(A) && Marked1(W.First));
}

bool TMatchIndex::StepsPass(const TWindow& W, int Candidate, int Steps) const {
    for (int K = 0; K < Steps; ++K)
        if (!StepPasses(W, Candidate, K))
            return false;
    return true;
}

// The first position from From where the first Steps steps of the window pass; only
// places that begin with the window's first one or two words are visited.
int TMatchIndex::FirstCandidate(const TWindow& W, int From, int Steps) {
    const int Limit = FLast2 - W.Length + 1;
    const int Word = FId1[std::size_t(W.First)];
    if (From > Limit || Word < 0)
        return -1;
    const bool UsePairs = Steps >= 2;
    TPositionLists& Lists = UsePairs ? FPairs : FSingles;
    const int List = UsePairs ? PairList(W.First) : Word;
    if (List < 0)
        return -1;
    const std::uint64_t WindowHash = RangeHash(FHash1, W.First, Steps, FPowers);
    // While a new run is being looked for, every marked word of article 2 is refused.
    for (int Slot = Lists.FirstSlotFrom(List, From);; ++Slot) {
        if (W.NewRun)
            Slot = Lists.FindUnmarked(Slot);
        const int Candidate = Lists.Pos[std::size_t(Slot)];
        if (Candidate > Limit)
            return -1;
        if (RangeHash(FHash2, Candidate, Steps, FPowers) == WindowHash &&
            StepsPass(W, Candidate, Steps))
            return Candidate;
    }
}

// The search gives up or restarts at the first candidate that gets as far as the window's
// last word, so that is the one candidate to find.
int TMatchIndex::FirstReachingLastStep(const TWindow& W, int From) {
    if (W.Length == 1)
        return From <= FLast2 ? From : -1;
    return FirstCandidate(W, From, W.Length - 1);
}

int TMatchIndex::FirstFullMatch(const TWindow& W) {
    if (Marked1(W.First))
        for (int K = 1; K < W.Length; ++K)
            if (!Marked1(W.First + K))
                return -1;
    return FirstCandidate(W, 0, W.Length);
}

bool TMatchIndex::FindMatch(int WindowFirst, int WindowLast) {
    TWindow W{WindowFirst, WindowLast - WindowFirst + 1, false, MatchColor(FColorIndex)};
    int From = FSearchPos + 1;
    if (FSearchPos == FLast2) {
        From = 0;
        W.NewRun = true;
    }
    int Match = FirstReachingLastStep(W, From);
    if (Match == -1)
        return false;
    if (!StepPasses(W, Match, W.Length - 1)) {
        FSearchPos = -1;
        W.NewRun = true;
        Match = FirstFullMatch(W);
        if (Match == -1)
            return false;
    }
    FSearchPos = Match;
    MarkMatch(W, Match);
    return true;
}

void TMatchIndex::MarkMatch(TWindow& W, int MatchFirst) {
    if ((W.First > 0 && !Marked1(W.First - 1)) || (MatchFirst > 0 && !Marked2(MatchFirst - 1)))
        W.NewRun = true;
    if (W.NewRun)
        ++FColorIndex;
    if (FColorIndex == 0 || FColorIndex > 6)
        FColorIndex = 1;
    const std::int32_t Color = MatchColor(FColorIndex);
    for (int K = 0; K < W.Length; ++K) {
        FWords1[W.First + K].Color = Color;
        const int B = MatchFirst + K;
        if (!Marked2(B)) {
            ++FMarked2;
            FSingles.SetMarked(B);
            FPairs.SetMarked(B);
        }
        FWords2[B].Color = Color;
    }
}
