#include "USearchTrees.h"

#include <bit>
#include <climits>
#include <numeric>

// By prefix doubling: each round orders the suffixes by their first 2 x Step values with two
// counting sorts.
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

// Each suffix shares at least one value less with the one before it than the suffix one
// place to the left did, so the count never starts from scratch.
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

TValueIndex::TValueIndex(const std::vector<int>& Values) {
    const int Highest = Values.empty() ? 0 : *std::max_element(Values.begin(), Values.end());
    std::vector<int> Order = Values;
    std::vector<int> Next(Values.size());
    FRows.resize(std::size_t(std::bit_width(unsigned(Highest))));
    for (std::size_t Level = 0; Level < FRows.size(); ++Level) {
        const int Bit = int(FRows.size() - 1 - Level);
        TRow& Row = FRows[Level];
        Row.Bits.assign(Order.size() / 64 + 1, 0);
        Row.OnesBefore.assign(Row.Bits.size(), 0);
        for (std::size_t i = 0; i < Order.size(); ++i)
            if (Order[i] >> Bit & 1)
                Row.Bits[i / 64] |= std::uint64_t(1) << (i % 64);
        for (std::size_t w = 1; w < Row.Bits.size(); ++w)
            Row.OnesBefore[w] = Row.OnesBefore[w - 1] + std::popcount(Row.Bits[w - 1]);
        // Values with the bit clear go first, each side keeping its order.
        std::size_t Placed = 0;
        for (int V : Order)
            if (!(V >> Bit & 1))
                Next[Placed++] = V;
        Row.Zeros = int(Placed);
        for (int V : Order)
            if (V >> Bit & 1)
                Next[Placed++] = V;
        Order.swap(Next);
    }
}

int TValueIndex::Zeros(const TRow& Row, int Place) const {
    const std::size_t Word = std::size_t(Place) / 64;
    const std::uint64_t Before = (std::uint64_t(1) << (Place % 64)) - 1;
    return Place - Row.OnesBefore[Word] - std::popcount(Row.Bits[Word] & Before);
}

// How many values of the stretch lie below Bound, then the value that many places up in the
// stretch's sorted order; each row sends the stretch on to the part of the next row that
// holds the values with its bit clear, or set.
int TValueIndex::SmallestFrom(int First, int Last, int Bound) const {
    Bound = std::max(Bound, 0);
    const int Rows = int(FRows.size());
    if (First > Last || Bound >> Rows != 0)
        return -1;
    const auto Follow = [](const TRow& Row, bool Set, int ZerosL, int ZerosR, int& L, int& R) {
        L = Set ? Row.Zeros + L - ZerosL : ZerosL;
        R = Set ? Row.Zeros + R - ZerosR : ZerosR;
    };
    int Below = 0;
    for (int Level = 0, L = First, R = Last + 1; Level < Rows; ++Level) {
        const TRow& Row = FRows[std::size_t(Level)];
        const int ZerosL = Zeros(Row, L);
        const int ZerosR = Zeros(Row, R);
        const bool Set = (Bound >> (Rows - 1 - Level) & 1) != 0;
        if (Set)
            Below += ZerosR - ZerosL;
        Follow(Row, Set, ZerosL, ZerosR, L, R);
    }
    if (Below == Last + 1 - First)
        return -1;
    int Value = 0;
    for (int Level = 0, L = First, R = Last + 1; Level < Rows; ++Level) {
        const TRow& Row = FRows[std::size_t(Level)];
        const int ZerosL = Zeros(Row, L);
        const int ZerosR = Zeros(Row, R);
        const bool Set = Below >= ZerosR - ZerosL;
        if (Set) {
            Below -= ZerosR - ZerosL;
            Value |= 1 << (Rows - 1 - Level);
        }
        Follow(Row, Set, ZerosL, ZerosR, L, R);
    }
    return Value;
}
