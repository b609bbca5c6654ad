#include "UDuplicates.h"

#include "UMatchIndex.h"

std::int32_t MatchColor(int Index) {
    static constexpr std::int32_t RunColors[] = {0xFFFF00, 0xC0DCC0, 0x00FFFF,
                                                 0x0000FF, 0x008080, 0xC0C0C0};
    if (Index < 1 || Index > 6)
        return clWhite;
    return RunColors[Index - 1];
}

namespace {

// Moves UnitPos to the next of Count units and gives the last unit of its window of N; false
// past the end. Worked out so that a window length near the integer limit, which the spin
// field allows, cannot overflow.
bool NextUnits(int Count, int N, int& UnitPos, int& LastUnit) {
    ++UnitPos;
    const int Last = Count - 1;
    if (UnitPos > Last)
        return false;
    LastUnit = Last - UnitPos < N ? Last : UnitPos + N - 1;
    return true;
}

template <class TList>
bool NextUnitWindow(const TList& Units, int N, int& UnitPos, int& WindowFirst, int& WindowLast) {
    int LastUnit = -1;
    if (!NextUnits(Units.Count(), N, UnitPos, LastUnit))
        return false;
    WindowFirst = Units[UnitPos].FirstWord;
    WindowLast = Units[LastUnit].LastWord;
    return true;
}

} // namespace

bool NextWindow(const TArticleUnits& Article, int UnitType, int N, int& UnitPos, int& WindowFirst,
                int& WindowLast) {
    WindowFirst = -1;
    WindowLast = -1;
    switch (UnitType) {
    case utWords:
        if (!NextUnits(Article.Words.Count(), N, UnitPos, WindowLast))
            return false;
        WindowFirst = UnitPos;
        return true;
    case utSentences:
        return NextUnitWindow(Article.Sentences, N, UnitPos, WindowFirst, WindowLast);
    case utParagraphs:
        return NextUnitWindow(Article.Paragraphs, N, UnitPos, WindowFirst, WindowLast);
    default:
        return false;
    }
}

int CompareArticles(const QString& Text1, TArticleUnits& Article1, const QString& Text2,
                    TArticleUnits& Article2, int MinUnits, int UnitType) {
    TMatchIndex Index(Text1, Article1.Words, Text2, Article2.Words);
    const int N = MinUnits < 1 ? 1 : MinUnits;
    int UnitPos = -1;
    int WindowFirst = -1;
    int WindowLast = -1;
    while (NextWindow(Article1, UnitType, N, UnitPos, WindowFirst, WindowLast))
        Index.FindMatch(WindowFirst, WindowLast);
    return Index.MarkedWords2();
}

double DuplicatePercent(int MarkedWords, int WordsField) {
    if (WordsField <= 0)
        return 0;
    return double(MarkedWords) / WordsField * 100;
}

int ShownPercent(int MarkedWords, int WordsField) {
    if (WordsField <= 0)
        return 0;
    // In whole numbers, since a half such as 23 of 40 = 57.5 % is not exact in floating point.
    const std::int64_t Hundredfold = std::int64_t(MarkedWords) * 100;
    const std::int64_t Quotient = Hundredfold / WordsField;
    const std::int64_t Twice = 2 * (Hundredfold % WordsField);
    const bool Up = Twice > WordsField || (Twice == WordsField && Quotient % 2 != 0);
    return int(Quotient + (Up ? 1 : 0));
}
