/*
 * Colours the word runs that two articles share and counts the coloured words of the second.
 * LiteralNextWindow moves a window of MinUnits units over the first article, one unit at a time,
 * and FindMatch looks for its words in the second, going on from the last match. UnitPos,
 * SearchPos and ColorIndex carry over between calls, and the colours set by one match steer later
 * ones, so the windows must be taken in order. Compare splits two texts, runs a given search on
 * them and copies out the colours.
 */
#include "LiteralComparison.h"

#include "UDuplicates.h"

namespace {

// StartPos counts from 1 and EndPos is one past the word, so 1 and 6 give mid(0, 5). Only A to Z
// are folded; an accented capital stays different from its small letter.
QString FoldedWord(const QString& Text, const TWord& Word) {
    QString Copy = Text.mid(Word.StartPos - 1, Word.EndPos - Word.StartPos);
    for (QChar& C : Copy)
        if (C >= QChar('A') && C <= QChar('Z'))
            C = QChar(C.unicode() + 32);
    return Copy;
}

struct TLiteralSearch {
    const QString& Text1;
    TListWords& Words1;
    const QString& Text2;
    TListWords& Words2;
    int ColorIndex = 0;

    bool Marked1(int i) const { return Words1[i].Color != clWhite; }
    bool Marked2(int i) const { return Words2[i].Color != clWhite; }

    // On success SearchPos holds the first word of the match, so the next window begins one word
    // further: after a match at 5 it tries 6 first.
    bool FindMatch(int WindowFirst, int WindowLast, int& SearchPos) {
        bool NewRun = false;
        bool FirstPass = true;
        const int Last2 = Words2.Count() - 1;
        const std::int32_t RunColor = MatchColor(ColorIndex);
        int i = SearchPos;
        // Nothing follows a match at the last word, so the search starts over at word 0 as a new
        // run. An empty second article also lands here, both values being -1, and finds nothing.
        if (i == Last2) {
            i = -1;
            NewRun = true;
        }
        int MatchFirst = -1;
        int MatchLast = -1;
        while (i < Last2) {
            ++i;
            bool Failed = false;
            int k = 0;
            for (;; ++k) {
                const int A = WindowFirst + k;
                const int B = i + k;
                // The end test comes first and keeps B in range: with five words and a three-word
                // window, i = 3 fails at B = 4 before word 5 is read. A coloured word may be used
                // again only in the current colour and not by a new run. A new run whose window
                // starts on a coloured word may not reach an uncoloured one.
                Failed = (B == Last2 && A != WindowLast) ||
                         FoldedWord(Text1, Words1[A]) != FoldedWord(Text2, Words2[B]) ||
                         (Marked2(B) && (Words2[B].Color != RunColor || NewRun)) ||
                         (NewRun && !Marked1(A) && Marked1(WindowFirst));
                if (Failed || A == WindowLast)
                    break;
            }
            // A failure on the window's last word, k = 2 for the window 4 to 6, sends the search
            // back to word 0 as a new run. FirstPass allows this once per call; otherwise the loop
            // could go round forever.
            if (Failed && WindowFirst + k == WindowLast && FirstPass) {
                i = -1;
                SearchPos = -1;
                NewRun = true;
                FirstPass = false;
                continue;
            }
            if (Failed)
                continue;
            MatchFirst = i;
            MatchLast = i + k;
            SearchPos = i;
            break;
        }
        if (MatchFirst == -1)
            return false;
        // The current colour goes on only where the word before the window and the word before the
        // match, if there are such words, are both coloured.
        if ((WindowFirst > 0 && !Marked1(WindowFirst - 1)) ||
            (MatchFirst > 0 && !Marked2(MatchFirst - 1)))
            NewRun = true;
        if (NewRun)
            ++ColorIndex;
        // The index cycles through 1 to 6, so 7 becomes 1. It is still 0 here when the first match
        // starts at word 0 of both articles.
        if (ColorIndex == 0 || ColorIndex > 6)
            ColorIndex = 1;
        for (int a = WindowFirst; a <= WindowLast; ++a)
            Words1[a].Color = MatchColor(ColorIndex);
        for (int b = MatchFirst; b <= MatchLast; ++b)
            Words2[b].Color = MatchColor(ColorIndex);
        return true;
    }
};

// The window step as the procedure gives it, kept apart from the program's own so that a
// fault there shows up in the comparison of the two. Sums are taken in 64 bits, since the
// window length may be near the integer limit.
bool LiteralNextWindow(const TArticleUnits& Article, int UnitType, int N, int& UnitPos,
                       int& WindowFirst, int& WindowLast) {
    WindowFirst = -1;
    WindowLast = -1;
    if (UnitType == utWords) {
        ++UnitPos;
        const int Last = Article.Words.Count() - 1;
        if (UnitPos > Last)
            return false;
        // Windows near the end are cut short: with Last = 9 and N = 3, unit 6 gives words 6 to 8
        // and unit 8 gives 8 to 9.
        WindowLast = Last < std::int64_t(UnitPos) + N ? Last : UnitPos + N - 1;
        WindowFirst = UnitPos;
        // With N = 0 the first window would end at -1, which stops the comparison.
        return WindowFirst != -1 && WindowLast != -1;
    }
    if (UnitType != utSentences && UnitType != utParagraphs)
        return false;
    // N counts sentences or paragraphs here, but the window handed back is in words.
    const auto Step = [&](const auto& Units) {
        ++UnitPos;
        const int Last = Units.Count() - 1;
        if (UnitPos > Last)
            return false;
        const int LastUnit = Last < std::int64_t(UnitPos) + N ? Last : UnitPos + N - 1;
        if (UnitPos == -1 || LastUnit == -1)
            return false;
        WindowFirst = Units[UnitPos].FirstWord;
        WindowLast = Units[LastUnit].LastWord;
        return true;
    };
    return UnitType == utSentences ? Step(Article.Sentences) : Step(Article.Paragraphs);
}

} // namespace

int LiteralCompareArticles(const QString& Text1, TArticleUnits& Article1, const QString& Text2,
                           TArticleUnits& Article2, int MinUnits, int UnitType) {
    TLiteralSearch Search{Text1, Article1.Words, Text2, Article2.Words};
    int UnitPos = -1;
    int SearchPos = -1;
    int WindowFirst = -1;
    int WindowLast = -1;
    // A window without a match does not end the search, so the result of FindMatch is not used.
    while (LiteralNextWindow(Article1, UnitType, MinUnits, UnitPos, WindowFirst, WindowLast))
        Search.FindMatch(WindowFirst, WindowLast, SearchPos);
    int Marked = 0;
    for (int b = 0; b < Article2.Words.Count(); ++b)
        Marked += Article2.Words[b].Color != clWhite;
    return Marked;
}

namespace {
std::vector<std::int32_t> MarksOf(const TListWords& Words) {
    std::vector<std::int32_t> Marks;
    for (int i = 0; i < Words.Count(); ++i)
        Marks.push_back(Words[i].Color);
    return Marks;
}
} // namespace

TResult Compare(const TCompare& Fn, const QString& Text1, const QString& Text2, int N,
                int UnitType) {
    // Each run gets freshly split articles, because colours left by an earlier run would count as
    // marks.
    TArticleUnits A1, A2;
    SplitText(Text1, A1.Words, A1.Sentences, A1.Paragraphs);
    SplitText(Text2, A2.Words, A2.Sentences, A2.Paragraphs);
    TResult R;
    R.Marked2 = Fn(Text1, A1, Text2, A2, N, UnitType);
    R.Marks1 = MarksOf(A1.Words);
    R.Marks2 = MarksOf(A2.Words);
    R.WordsField2 = A2.Words.Count();
    return R;
}
