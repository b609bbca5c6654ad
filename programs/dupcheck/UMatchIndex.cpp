#include "UMatchIndex.h"

#include "UDuplicates.h"

#include <algorithm>
#include <bit>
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

// Sorts the suffixes of Text, whose values lie below Alphabet, by prefix doubling: each round
// orders them by their first 2 x Step values with two counting sorts. Rank becomes the place
// of each suffix in the order.
std::vector<int> SortSuffixes(const std::vector<int>& Text, int Alphabet, std::vector<int>& Rank) {
    const int n = int(Text.size());
    const std::size_t Size = Text.size();
    std::vector<int> Suffixes(Size), Order(Size), Next(Size);
    std::vector<int> Count(std::max(std::size_t(Alphabet), Size) + 1);
    Rank = Text;
    int Ranks = Alphabet;
    // Stable, so that suffixes of equal rank keep the order they have in Order.
    const auto SortByRank = [&] {
        std::fill(Count.begin(), Count.begin() + Ranks, 0);
        for (int i = 0; i < n; ++i)
            ++Count[std::size_t(Rank[std::size_t(i)])];
        for (int r = 1; r < Ranks; ++r)
            Count[std::size_t(r)] += Count[std::size_t(r) - 1];
        for (int j = n - 1; j >= 0; --j) {
            const int i = Order[std::size_t(j)];
            Suffixes[std::size_t(--Count[std::size_t(Rank[std::size_t(i)])])] = i;
        }
    };
    std::iota(Order.begin(), Order.end(), 0);
    SortByRank();
    for (int Step = 1; Ranks < n || Step == 1; Step *= 2) {
        // By the second half first: the suffixes too short to have one, then the others.
        int p = 0;
        for (int i = std::max(0, n - Step); i < n; ++i)
            Order[std::size_t(p++)] = i;
        for (int i : Suffixes)
            if (i >= Step)
                Order[std::size_t(p++)] = i - Step;
        SortByRank();
        const auto SecondHalf = [&](int i) {
            return i + Step < n ? Rank[std::size_t(i + Step)] : -1;
        };
        Ranks = 0;
        for (int j = 0; j < n; ++j) {
            const int b = Suffixes[std::size_t(j)];
            const int a = j > 0 ? Suffixes[std::size_t(j) - 1] : -1;
            if (a < 0 || Rank[std::size_t(a)] != Rank[std::size_t(b)] ||
                SecondHalf(a) != SecondHalf(b))
                ++Ranks;
            Next[std::size_t(b)] = Ranks - 1;
        }
        Rank.swap(Next);
    }
    return Suffixes;
}

// How many values each suffix has in common with the one before it in the order; -1 for
// the first.
std::vector<int> CommonPrefixes(const std::vector<int>& Text, const std::vector<int>& Suffixes,
                                const std::vector<int>& Rank) {
    const int n = int(Text.size());
    std::vector<int> Common(std::size_t(n), -1);
    for (int i = 0, h = 0; i < n; ++i) {
        const int r = Rank[std::size_t(i)];
        if (r == 0) {
            h = 0;
            continue;
        }
        const int j = Suffixes[std::size_t(r) - 1];
        while (i + h < n && j + h < n && Text[std::size_t(i + h)] == Text[std::size_t(j + h)])
            ++h;
        Common[std::size_t(r)] = h;
        if (h > 0)
            --h;
    }
    return Common;
}

// The mark of a word as the run tree keeps it: bit 0 unmarked, else the bit of its run
// colour's index; a colour of no run gets a bit that no search accepts.
unsigned MarkBit(std::int32_t Color) {
    if (Color == clWhite)
        return 1u;
    for (int Index = 1; Index <= 6; ++Index)
        if (MatchColor(Index) == Color)
            return 1u << Index;
    return 1u << 7;
}

} // namespace

TMinTree::TMinTree(const std::vector<int>& Values) : FCount(int(Values.size())) {
    while (FSize < FCount)
        FSize *= 2;
    FNodes.assign(2 * std::size_t(FSize), INT_MAX);
    std::copy(Values.begin(), Values.end(), FNodes.begin() + FSize);
    for (std::size_t i = std::size_t(FSize) - 1; i > 0; --i)
        FNodes[i] = std::min(FNodes[2 * i], FNodes[2 * i + 1]);
}

// The nodes that cover From onwards are visited left to right: from a leaf up while the node
// is a right child, then over to the next one.
int TMinTree::FirstBelow(int From, int Bound) const {
    if (From < 0 || From >= FCount)
        return -1;
    for (int i = From + FSize;; ++i) {
        if (FNodes[std::size_t(i)] < Bound) {
            while (i < FSize)
                i = FNodes[2 * std::size_t(i)] < Bound ? 2 * i : 2 * i + 1;
            return i - FSize;
        }
        while (i % 2 == 1)
            i /= 2;
        if (i == 0)
            return -1;
    }
}

int TMinTree::LastBelow(int To, int Bound) const {
    if (To < 0 || FCount == 0)
        return -1;
    for (int i = std::min(To, FCount - 1) + FSize;; --i) {
        if (FNodes[std::size_t(i)] < Bound) {
            while (i < FSize)
                i = FNodes[2 * std::size_t(i) + 1] < Bound ? 2 * i + 1 : 2 * i;
            return i - FSize;
        }
        while (i % 2 == 0)
            i /= 2;
        if (i == 1)
            return -1;
    }
}

TRunTree::TRunTree(std::vector<unsigned> Marks)
    : FMarks(std::move(Marks)), FCount(int(FMarks.size())) {
    while (FSize < FCount) {
        FSize *= 2;
        ++FDepth;
    }
}

void TRunTree::Combine(std::vector<TRuns>& Nodes, int Node, int Length) {
    const int Half = Length / 2;
    const TRuns& L = Nodes[2 * std::size_t(Node)];
    const TRuns& R = Nodes[2 * std::size_t(Node) + 1];
    Nodes[std::size_t(Node)] = {L.First == Half ? Half + R.First : L.First,
                                R.Last == Half ? Half + L.Last : R.Last,
                                std::max({L.Most, R.Most, L.Last + R.First})};
}

// A new mark changes what one way accepts when a colour replaces another, and six when an
// unmarked word is marked.
void TRunTree::Mark(int First, int Last, unsigned Mark) {
    for (int Way = 0; Way < Ways; ++Way) {
        TWay& W = FWays[Way];
        if (W.Nodes.empty())
            continue;
        for (int Word = First; Word <= Last; ++Word)
            if (Accepts(FMarks[std::size_t(Word)], Way) != Accepts(Mark, Way)) {
                W.Stale.emplace_back(First, Last);
                W.StaleWords += Last - First + 1;
                break;
            }
    }
    std::fill(FMarks.begin() + First, FMarks.begin() + Last + 1, Mark);
}

// Leaves past the last word accept nothing, so no run reaches past article 2's end. Many
// stale words are cheaper to build afresh than one range after another.
void TRunTree::Refresh(int Way) {
    TWay& W = FWays[Way];
    const auto SetLeaves = [&](int First, int Last) {
        for (int Word = First; Word <= Last; ++Word) {
            const int One = Accepts(FMarks[std::size_t(Word)], Way) ? 1 : 0;
            W.Nodes[std::size_t(FSize + Word)] = {One, One, One};
        }
    };
    if (W.Nodes.empty() || W.StaleWords > FCount / 8) {
        W.Nodes.assign(2 * std::size_t(FSize), TRuns{0, 0, 0});
        SetLeaves(0, FCount - 1);
        for (int Node = FSize - 1; Node > 0; --Node)
            Combine(W.Nodes, Node, FSize >> (std::bit_width(unsigned(Node)) - 1));
    } else {
        for (const auto& [First, Last] : W.Stale) {
            SetLeaves(First, Last);
            for (int Lo = (FSize + First) / 2, Hi = (FSize + Last) / 2, Length = 2; Lo > 0;
                 Lo /= 2, Hi /= 2, Length *= 2)
                for (int Node = Lo; Node <= Hi; ++Node)
                    Combine(W.Nodes, Node, Length);
        }
    }
    W.Stale.clear();
    W.StaleWords = 0;
}

// Carry accepted words stand just before the node; its own runs hold one that is long
// enough, and none reaching back into the carry is.
int TRunTree::Inside(const std::vector<TRuns>& Nodes, int Node, int Depth, int Carry,
                     int Length) const {
    while (Node < FSize) {
        ++Depth;
        const int Half = FSize >> Depth;
        const int L = 2 * Node;
        if (Nodes[std::size_t(L)].Most >= Length) {
            Node = L;
            continue;
        }
        const TRuns& Left = Nodes[std::size_t(L)];
        Carry = Left.First == Half ? Carry + Half : Left.Last;
        if (Carry + Nodes[std::size_t(L) + 1].First >= Length)
            return Start(L + 1, Depth) - Carry;
        Node = L + 1;
    }
    return Start(Node, Depth) - Carry;
}

int TRunTree::FirstRun(int From, int Length, int Way) {
    if (From < 0 || From >= FCount)
        return -1;
    if (FWays[Way].Nodes.empty() || !FWays[Way].Stale.empty())
        Refresh(Way);
    const std::vector<TRuns>& Nodes = FWays[Way].Nodes;
    int Carry = 0;
    // The nodes that cover From onwards, left to right, as in a search for a first leaf.
    for (int Node = From + FSize, Depth = FDepth;; ++Node) {
        const TRuns& Runs = Nodes[std::size_t(Node)];
        if (Carry + Runs.First >= Length)
            return Start(Node, Depth) - Carry;
        if (Runs.Most >= Length)
            return Inside(Nodes, Node, Depth, Carry, Length);
        const int Size = FSize >> Depth;
        Carry = Runs.First == Size ? Carry + Size : Runs.Last;
        while (Node % 2 == 1) {
            Node /= 2;
            --Depth;
        }
        if (Node == 0)
            return -1;
    }
}

TMatchIndex::TMatchIndex(const QString& Text1, TListWords& Words1, const QString& Text2,
                         TListWords& Words2)
    : FWords1(Words1), FWords2(Words2), FLast2(Words2.Count() - 1) {
    InternWords(Text1, Text2);
    BuildSuffixArray();
    std::vector<unsigned> Marks(std::size_t(FWords2.Count()));
    for (int b = 0; b <= FLast2; ++b)
        Marks[std::size_t(b)] = MarkBit(FWords2[b].Color);
    FRuns = TRunTree(std::move(Marks));
}

void TMatchIndex::InternWords(const QString& Text1, const QString& Text2) {
    TIdTable<std::u16string_view, TFoldedEqual> Ids;
    FId2.resize(std::size_t(FWords2.Count()));
    for (int i = 0; i < FWords2.Count(); ++i) {
        const std::u16string_view Word = WordKey(Text2, FWords2[i]);
        FId2[std::size_t(i)] = Ids.Intern(WordHash(Word), Word);
    }
    // Words that only article 1 has can never match: they are -1.
    FId1.resize(std::size_t(FWords1.Count()));
    for (int i = 0; i < FWords1.Count(); ++i) {
        const std::u16string_view Word = WordKey(Text1, FWords1[i]);
        FId1[std::size_t(i)] = Ids.Find(WordHash(Word), Word);
    }
}

// Article 2's ids, a separator, then article 1's, with the words only article 1 has made
// unique, so that no common run reaches across the two or into article 1's own words.
void TMatchIndex::BuildSuffixArray() {
    const int Separator = FLast2 < 0 ? 0 : *std::max_element(FId2.begin(), FId2.end()) + 1;
    std::vector<int> Joined = FId2;
    Joined.push_back(Separator);
    int Unique = Separator + 1;
    for (int Id : FId1)
        Joined.push_back(Id < 0 ? Unique++ : Id);
    FSuffixes = SortSuffixes(Joined, Unique, FRankOf);
    FCommon = TMinTree(CommonPrefixes(Joined, FSuffixes, FRankOf));
}

// The suffixes that begin with the Length words from article 1's word First are neighbours
// in the order; their places in article 2, ascending, are kept for the next window that
// asks for the same run.
TMatchIndex::TPlaces TMatchIndex::PlacesOf(int First, int Length) {
    const int Rank = FRankOf[std::size_t(FLast2 + 2 + First)];
    const int Lo = FCommon.LastBelow(Rank, Length);
    const int After = FCommon.FirstBelow(Rank + 1, Length);
    const int Hi = (After < 0 ? int(FSuffixes.size()) : After) - 1;
    const std::uint64_t Key = std::uint64_t(Lo) << 32 | std::uint32_t(Hi);
    const int Id = FPlaceIds.Intern(Mix(Key), Key);
    if (Id < int(FPlaceLists.size()))
        return FPlaceLists[std::size_t(Id)];
    const int Begin = int(FPlaces.size());
    const int Count2 = FLast2 + 1;
    if (Hi - Lo + 1 > Count2 / 16) {
        // Many places: picking them out of article 2 in order is cheaper than sorting.
        std::vector<char> Here(std::size_t(Count2), 0);
        for (int r = Lo; r <= Hi; ++r)
            if (FSuffixes[std::size_t(r)] < Count2)
                Here[std::size_t(FSuffixes[std::size_t(r)])] = 1;
        for (int b = 0; b < Count2; ++b)
            if (Here[std::size_t(b)])
                FPlaces.push_back(b);
    } else {
        for (int r = Lo; r <= Hi; ++r)
            if (FSuffixes[std::size_t(r)] < Count2)
                FPlaces.push_back(FSuffixes[std::size_t(r)]);
        std::sort(FPlaces.begin() + Begin, FPlaces.end());
    }
    FPlaceLists.push_back({Begin, int(FPlaces.size()), Lo});
    return FPlaceLists.back();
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

// The first position from From where the first Steps steps of the window pass: a place of
// the window's first Steps words whose words no mark refuses. Places and stretches of
// accepted words long enough are looked up in turn, each from where the other left off.
int TMatchIndex::FirstCandidate(const TWindow& W, int From, int Steps) {
    const int Limit = FLast2 - W.Length + 1;
    if (From > Limit || FId1[std::size_t(W.First)] < 0)
        return -1;
    // A new run that starts on a marked word of article 1 may not reach an unmarked one.
    if (W.NewRun && Marked1(W.First))
        for (int K = 1; K < Steps; ++K)
            if (!Marked1(W.First + K))
                return -1;
    const TPlaces Places = PlacesOf(W.First, Steps);
    const int Mode = W.NewRun ? 0 : FColorIndex;
    // A place is accepted again only when its words are given the run colour over another.
    const std::uint64_t Key =
        std::uint64_t(Places.FirstRank) << 32 | std::uint64_t(Steps) << 3 | std::uint64_t(Mode);
    const int Id = FRefusedIds.Intern(Mix(Key), Key);
    if (Id == int(FRefused.size()))
        FRefused.emplace_back();
    TRefusedPlaces& Known = FRefused[std::size_t(Id)];
    int Next = From;
    if (Known.Regained == FRegained[Mode] && Known.From <= From && From < Known.To)
        Next = Known.To;
    else
        Known.From = From;
    const auto End = FPlaces.begin() + Places.End;
    auto Place = FPlaces.begin() + Places.Begin;
    int Found = -1;
    for (int Start = FRuns.FirstRun(Next, Steps, Mode);;) {
        if (Start < 0 || Start > Limit) {
            Next = Start < 0 ? INT_MAX : Start;
            break;
        }
        Place = std::lower_bound(Place, End, Start);
        if (Place == End || *Place > Limit) {
            Next = Place == End ? INT_MAX : *Place;
            break;
        }
        if (*Place == Start) {
            Found = Next = Start;
            break;
        }
        Start = FRuns.FirstRun(*Place, Steps, Mode);
    }
    Known.To = Next;
    Known.Regained = FRegained[Mode];
    return Found;
}

// The search gives up or restarts at the first candidate that gets as far as the window's
// last word, so that is the one candidate to find.
int TMatchIndex::FirstReachingLastStep(const TWindow& W, int From) {
    if (W.Length == 1)
        return From <= FLast2 ? From : -1;
    return FirstCandidate(W, From, W.Length - 1);
}

int TMatchIndex::FirstFullMatch(const TWindow& W) {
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
    // Overlapping windows mostly mark their words again in the same colour.
    int FirstChanged = INT_MAX;
    int LastChanged = -1;
    for (int K = 0; K < W.Length; ++K) {
        FWords1[W.First + K].Color = Color;
        TWord& Word2 = FWords2[MatchFirst + K];
        if (Word2.Color == Color)
            continue;
        if (Word2.Color == clWhite)
            ++FMarked2;
        else
            ++FRegained[FColorIndex];
        Word2.Color = Color;
        FirstChanged = std::min(FirstChanged, MatchFirst + K);
        LastChanged = MatchFirst + K;
    }
    if (LastChanged >= 0)
        FRuns.Mark(FirstChanged, LastChanged, 1u << FColorIndex);
}
