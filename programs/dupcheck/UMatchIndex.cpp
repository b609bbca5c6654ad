#include "UMatchIndex.h"

#include "UDuplicates.h"

#include <algorithm>
#include <climits>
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

TMatchIndex::TMatchIndex(const QString& Text1, TListWords& Words1, const QString& Text2,
                         TListWords& Words2)
    : FWords1(Words1), FWords2(Words2), FLast2(Words2.Count() - 1) {
    InternWords(Text1, Text2);
    BuildSuffixArray();
    FUnmarkedFrom1.resize(std::size_t(FWords1.Count()) + 1);
    for (int A = 0; A <= FWords1.Count(); ++A)
        FUnmarkedFrom1[std::size_t(A)] = A < FWords1.Count() && Marked1(A) ? A + 1 : A;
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
// in the order. Their places in article 2 are listed for the next window that asks for the
// same run, as long as the lists stay within a few times the words of both articles: long
// windows over repetitive texts would otherwise list most of article 2 for each length.
TMatchIndex::TPlaces TMatchIndex::PlacesOf(int First, int Length) {
    const int Rank = FRankOf[std::size_t(FLast2 + 2 + First)];
    const int Lo = FCommon.LastBelow(Rank, Length);
    const int After = FCommon.FirstBelow(Rank + 1, Length);
    const int Hi = (After < 0 ? int(FSuffixes.size()) : After) - 1;
    const std::uint64_t Key = std::uint64_t(Lo) << 32 | std::uint32_t(Hi);
    const int Id = FPlaceIds.Intern(Mix(Key), Key);
    if (Id < int(FPlaceLists.size()))
        return FPlaceLists[std::size_t(Id)];
    const bool Listed =
        Hi - Lo < 64 || FPlaces.size() + std::size_t(Hi - Lo) < 4 * FSuffixes.size();
    TPlaces Places{Lo, Hi, Listed, int(FPlaces.size()), int(FPlaces.size())};
    if (Listed) {
        ListPlaces(Lo, Hi);
        Places.End = int(FPlaces.size());
    }
    FPlaceLists.push_back(Places);
    return Places;
}

// Appends the places in article 2 of the suffixes from rank Lo to Hi, ascending.
void TMatchIndex::ListPlaces(int Lo, int Hi) {
    const int Count2 = FLast2 + 1;
    const std::size_t Begin = FPlaces.size();
    if (Hi - Lo + 1 > Count2 / 16) {
        // Many places: picking them out of article 2 in order is cheaper than sorting.
        std::vector<char> Here(std::size_t(Count2), 0);
        for (int r = Lo; r <= Hi; ++r)
            if (FSuffixes[std::size_t(r)] < Count2)
                Here[std::size_t(FSuffixes[std::size_t(r)])] = 1;
        for (int b = 0; b < Count2; ++b)
            if (Here[std::size_t(b)])
                FPlaces.push_back(b);
        return;
    }
    for (int r = Lo; r <= Hi; ++r)
        if (FSuffixes[std::size_t(r)] < Count2)
            FPlaces.push_back(FSuffixes[std::size_t(r)]);
    std::sort(FPlaces.begin() + std::ptrdiff_t(Begin), FPlaces.end());
}

// The first place of the run from From on, or -1. One search asks for places further on
// each time, so a listed run is searched on from the last answer, in growing steps.
int TMatchIndex::NextPlace(TPlaces& Places, int From) {
    if (Places.Listed) {
        int Lo = Places.Begin;
        int Hi = Places.Begin;
        for (int Step = 1; Hi < Places.End && FPlaces[std::size_t(Hi)] < From; Step *= 2) {
            Lo = Hi + 1;
            Hi = std::min(Places.End, Hi + Step);
        }
        const auto Place = std::lower_bound(FPlaces.begin() + Lo, FPlaces.begin() + Hi, From);
        Places.Begin = int(Place - FPlaces.begin());
        return Places.Begin == Places.End ? -1 : *Place;
    }
    if (!FPlaceByRank) {
        std::vector<int> Places2(FSuffixes.size());
        for (std::size_t r = 0; r < FSuffixes.size(); ++r)
            Places2[r] = std::min(FSuffixes[r], FLast2 + 1);
        FPlaceByRank.emplace(Places2);
    }
    const int Place = FPlaceByRank->SmallestFrom(Places.FirstRank, Places.LastRank, From);
    return Place > FLast2 ? -1 : Place;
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

// A place is accepted again only when its words are given the run colour over another.
TMatchIndex::TRefusedPlaces& TMatchIndex::RefusedPlaces(const TPlaces& Places, int Steps,
                                                        int Mode) {
    const std::uint64_t Key =
        std::uint64_t(Places.FirstRank) << 32 | std::uint64_t(Steps) << 3 | std::uint64_t(Mode);
    const int Id = FRefusedIds.Intern(Mix(Key), Key);
    if (Id == int(FRefused.size()))
        FRefused.emplace_back();
    return FRefused[std::size_t(Id)];
}

// The first position from From where the first Steps steps of the window pass: a place of
// the window's first Steps words whose words no mark refuses. Places and stretches of
// accepted words long enough are looked up in turn, each from where the other left off.
int TMatchIndex::FirstCandidate(const TWindow& W, int From, int Steps) {
    const int Limit = FLast2 - W.Length + 1;
    if (From > Limit || FId1[std::size_t(W.First)] < 0)
        return -1;
    // A new run that starts on a marked word of article 1 may not reach an unmarked one.
    if (W.NewRun && Marked1(W.First) && FirstUnmarked1(W.First) < W.First + Steps)
        return -1;
    TPlaces Places = PlacesOf(W.First, Steps);
    const int Mode = W.NewRun ? 0 : FColorIndex;
    TRefusedPlaces& Known = RefusedPlaces(Places, Steps, Mode);
    // Known to be refused still: all of them when no word has regained the colour since, the
    // places after the words that did when only the last match has.
    int Next = From;
    int KnownAfter = INT_MAX;
    const bool Overlaps = Known.From <= From && From < Known.To;
    if (Overlaps && Known.Regained == FRegained[Mode]) {
        Next = Known.To;
    } else {
        if (Overlaps && Known.Regained == FRegained[Mode] - 1)
            KnownAfter = FLastRegained[Mode];
        Known.From = From;
    }
    const auto SkipKnown = [&](int Place) {
        return Place > KnownAfter && Place < Known.To ? FRuns.FirstRun(Known.To, Steps, Mode)
                                                      : Place;
    };
    int Found = -1;
    for (int Start = SkipKnown(FRuns.FirstRun(Next, Steps, Mode));;) {
        if (Start < 0 || Start > Limit) {
            Next = Start < 0 ? INT_MAX : Start;
            break;
        }
        const int Place = NextPlace(Places, Start);
        if (Place > KnownAfter && Place < Known.To) {
            Start = SkipKnown(Place);
            continue;
        }
        if (Place < 0 || Place > Limit) {
            Next = Place < 0 ? INT_MAX : Place;
            break;
        }
        if (Place == Start) {
            Found = Next = Start;
            break;
        }
        Start = SkipKnown(FRuns.FirstRun(Place, Steps, Mode));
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

// Marks are never taken back during a comparison, so each word of article 1 that is marked
// points on to a later word, and the pointers are shortened as they are followed.
int TMatchIndex::FirstUnmarked1(int From) {
    int Word = From;
    while (FUnmarkedFrom1[std::size_t(Word)] != Word) {
        int& Next = FUnmarkedFrom1[std::size_t(Word)];
        Next = FUnmarkedFrom1[std::size_t(Next)];
        Word = Next;
    }
    return Word;
}

// Overlapping windows mostly mark their words again in the same colour: where a match begins
// inside the one before it, in that one's colour, the words up to its end carry the colour
// already, since nothing marks words between two matches.
int TMatchIndex::FirstToMark(const TMarkedRange& Before, int First, std::int32_t Color) {
    return Before.Color == Color && Before.First <= First && First <= Before.Last ? Before.Last + 1
                                                                                  : First;
}

void TMatchIndex::MarkMatch(TWindow& W, int MatchFirst) {
    if ((W.First > 0 && !Marked1(W.First - 1)) || (MatchFirst > 0 && !Marked2(MatchFirst - 1)))
        W.NewRun = true;
    if (W.NewRun)
        ++FColorIndex;
    if (FColorIndex == 0 || FColorIndex > 6)
        FColorIndex = 1;
    const std::int32_t Color = MatchColor(FColorIndex);
    const int Last1 = W.First + W.Length - 1;
    for (int A = FirstToMark(FLastMarked1, W.First, Color); A <= Last1; ++A) {
        if (FWords1[A].Color == clWhite)
            FUnmarkedFrom1[std::size_t(A)] = A + 1;
        FWords1[A].Color = Color;
    }
    FLastMarked1 = {W.First, Last1, Color};
    const int Last2 = MatchFirst + W.Length - 1;
    int FirstChanged = INT_MAX;
    int LastChanged = -1;
    int LastRegained = -1;
    for (int B = FirstToMark(FLastMarked2, MatchFirst, Color); B <= Last2; ++B) {
        TWord& Word2 = FWords2[B];
        if (Word2.Color == Color)
            continue;
        if (Word2.Color == clWhite)
            ++FMarked2;
        else
            LastRegained = B;
        Word2.Color = Color;
        FirstChanged = std::min(FirstChanged, B);
        LastChanged = B;
    }
    FLastMarked2 = {MatchFirst, Last2, Color};
    if (LastRegained >= 0) {
        ++FRegained[FColorIndex];
        FLastRegained[FColorIndex] = LastRegained;
    }
    if (LastChanged >= 0)
        FRuns.Mark(FirstChanged, LastChanged, 1u << FColorIndex);
}
