#include "UMatchIndex.h"

#include "UDuplicates.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <string_view>

namespace {

char16_t FoldAsciiCase(char16_t C) {
    return C >= u'A' && C <= u'Z' ? char16_t(C + 32) : C;
}

// Spreads the bits of a hash so that its low bits pick table slots well.
std::uint64_t Mix(std::uint64_t H) {
    H ^= H >> 31;
    H *= 0xBF58476D1CE4E5B9ULL;
    H ^= H >> 29;
    return H;
}

// A word as the tables key it: a view of its article's own characters.
std::u16string_view WordKey(const QString& Text, const TWord& Word) {
    const QStringView View = WordText(Text, Word);
    return std::u16string_view(View.utf16(), std::size_t(View.size()));
}

std::uint64_t WordHash(std::u16string_view Word) {
    std::uint64_t H = 0xCBF29CE484222325ULL ^ Word.size();
    for (char16_t C : Word)
        H = (H ^ FoldAsciiCase(C)) * 0x100000001B3ULL;
    return Mix(H);
}

// Only the letters A to Z count as equal to their lower-case forms.
struct TFoldedEqual {
    bool operator()(std::u16string_view A, std::u16string_view B) const {
        if (A.size() != B.size())
            return false;
        for (std::size_t i = 0; i < A.size(); ++i)
            if (FoldAsciiCase(A[i]) != FoldAsciiCase(B[i]))
                return false;
        return true;
    }
};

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
    TIdTable<std::u16string_view, TFoldedEqual> Ids;
    FId2.resize(std::size_t(FWords2.Count()));
    for (int i = 0; i < FWords2.Count(); ++i) {
        const std::u16string_view Word = WordKey(Text2, FWords2[i]);
        FId2[std::size_t(i)] = Ids.Intern(WordHash(Word), Word);
    }
    // Words that only article 1 has can never match: they are all -1 and have no list.
    FId1.resize(std::size_t(FWords1.Count()));
    for (int i = 0; i < FWords1.Count(); ++i) {
        const std::u16string_view Word = WordKey(Text1, FWords1[i]);
        FId1[std::size_t(i)] = Ids.Find(WordHash(Word), Word);
    }
    FSingles.Build(FId2, Ids.Count());
}

// Article 2's runs of a few words get lists only when a window long enough needs them. A run
// is known by the hash of its word ids: runs that share a hash share a list, which only
// adds candidates that the walk refuses.
TMatchIndex::TGramLists& TMatchIndex::Grams(int Size) {
    TGramLists& G = FGrams[Size == 2 ? 0 : 1];
    if (G.Built)
        return G;
    G.Built = true;
    std::vector<int> ListOf(FId2.size(), -1);
    for (int b = 0; b + Size - 1 <= FLast2; ++b) {
        const std::uint64_t Key = RangeHash(FHash2, b, Size, FPowers);
        ListOf[std::size_t(b)] = G.Ids.Intern(Mix(Key), Key);
    }
    G.Lists.Build(ListOf, G.Ids.Count());
    for (int b = 0; b <= FLast2; ++b)
        if (Marked2(b))
            G.Lists.SetMarked(b);
    return G;
}

// The lists holding every place that can pass the window's first Steps steps, and the one
// for this window; -1 when there is none.
TMatchIndex::TPositionLists& TMatchIndex::ListsFor(const TWindow& W, int Steps, int& List) {
    if (Steps < 2) {
        List = FId1[std::size_t(W.First)];
        return FSingles;
    }
    const int Size = Steps < 4 ? 2 : 4;
    TGramLists& G = Grams(Size);
    const std::uint64_t Key = RangeHash(FHash1, W.First, Size, FPowers);
    List = G.Ids.Find(Mix(Key), Key);
    return G.Lists;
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
    int List = -1;
    TPositionLists& Lists = ListsFor(W, Steps, List);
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
            for (TGramLists& G : FGrams)
                if (G.Built)
                    G.Lists.SetMarked(B);
        }
        FWords2[B].Color = Color;
    }
}
