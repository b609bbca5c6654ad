/*
 * Checks how a text is cleaned, cut into words, sentences and paragraphs, and listed. The split
 * cases state their results as pairs of numbers, which RangesOf also draws from the three lists so
 * that they can be compared whole. Cleaning comes before splitting where both are used, since word
 * positions refer to the exact text that was split.
 */
#include "UWords.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Ranges = std::vector<std::pair<int, int>>;

// Word positions count from 1 and the end is one past the last character, so Hello at the start of
// a text is 1, 6. Sentences and paragraphs hold word indexes that count from 0 and include the
// last word.
struct SplitCase {
    const char* Name;
    QString Text;
    Ranges Words;      // StartPos, EndPos
    Ranges Sentences;  // FirstWord, LastWord
    Ranges Paragraphs; // FirstWord, LastWord
};

void PrintTo(const SplitCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// The two member pointers choose the fields, so one function serves all three lists.
template <class TList, class TField> Ranges RangesOf(const TList& List, TField A, TField B) {
    Ranges Out;
    for (int i = 0; i < List.Count(); ++i)
        Out.emplace_back(List[i].*A, List[i].*B);
    return Out;
}

class SplitTextTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextTest, GivesWordsSentencesAndParagraphs) {
    const SplitCase& Case = GetParam();
    TArticleUnits A;
    A.Words.AddWord(1, 2, 0); // a stale list is emptied first
    SplitText(Case.Text, A.Words, A.Sentences, A.Paragraphs);
    EXPECT_EQ(RangesOf(A.Words, &TWord::StartPos, &TWord::EndPos), Case.Words);
    EXPECT_EQ(RangesOf(A.Sentences, &TSentence::FirstWord, &TSentence::LastWord), Case.Sentences);
    EXPECT_EQ(RangesOf(A.Paragraphs, &TParagraph::FirstWord, &TParagraph::LastWord),
              Case.Paragraphs);
    // Words must come out white, because the comparison takes any other colour as a mark.
    for (int i = 0; i < A.Words.Count(); ++i)
        EXPECT_EQ(A.Words[i].Color, clWhite);
}

// Separators take up positions but belong to no word: in the first long case the comma at 6 and
// the space at 7 put world at 8. The point in 3.14 ends both a word and a sentence, giving 3 at 4,
// 5 and 14 at 6, 8. A line break ends the sentence and the paragraph even without a full stop, and
// a run of breaks adds no empty units.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextTest,
    ::testing::Values(
        SplitCase{"Empty", "", {}, {}, {}}, SplitCase{"OnlySeparators", "...!!", {}, {}, {}},
        SplitCase{"TwoParagraphs",
                  "Hello, world! This is it.\r\nNew para",
                  {{1, 6}, {8, 13}, {15, 19}, {20, 22}, {23, 25}, {28, 31}, {32, 36}},
                  {{0, 1}, {2, 4}, {5, 6}},
                  {{0, 4}, {5, 6}}},
        SplitCase{"HyphenColonTabStayInWord",
                  "well-known a:b c\td",
                  {{1, 11}, {12, 15}, {16, 19}},
                  {{0, 2}},
                  {{0, 2}}},
        SplitCase{
            "QuotesAndBracketsKept", "\"word\" (word)", {{1, 7}, {8, 14}}, {{0, 1}}, {{0, 1}}},
        SplitCase{"DecimalNumberEndsSentence",
                  "pi 3.14 ok",
                  {{1, 3}, {4, 5}, {6, 8}, {9, 11}},
                  {{0, 1}, {2, 3}},
                  {{0, 3}}},
        SplitCase{"BlankLinesAndSpaceRunsAddNothing",
                  "a  b\n\n\nc   ",
                  {{1, 2}, {4, 5}, {8, 9}},
                  {{0, 1}, {2, 2}},
                  {{0, 1}, {2, 2}}},
        SplitCase{"CommaAndSemicolonSplitWordsOnly",
                  "a,b;c",
                  {{1, 2}, {3, 4}, {5, 6}},
                  {{0, 2}},
                  {{0, 2}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct CleanCase {
    const char* Name;
    QString Dirty;
    QString Clean;
};

void PrintTo(const CleanCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CleanArticleTextTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanArticleTextTest, ReplacesTheThreeCharacters) {
    EXPECT_EQ(CleanArticleText(GetParam().Dirty), GetParam().Clean);
}

// Each replacement puts one character in the place of one, so the length stays the same. The last
// case keeps the em dash, although the en dash becomes a hyphen.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanArticleTextTest,
    ::testing::Values(CleanCase{"NoBreakSpace", QString::fromUtf8("a\u00A0b"), "a b"},
                      CleanCase{"RightQuote", QString::fromUtf8("it\u2019s"), "it's"},
                      CleanCase{"EnDash", QString::fromUtf8("1\u20132"), "1-2"},
                      CleanCase{"OtherCharactersKept", QString::fromUtf8("caf\u00E9 \u2014"),
                                QString::fromUtf8("caf\u00E9 \u2014")}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The two spellings differ only in the apostrophe, and the gap between them is a no-break space.
// After cleaning there must be two words with equal text. WordText gets the cleaned text, as the
// positions were taken from it.
TEST(CleanArticleText, NoBreakSpaceSeparatesAndQuotesMeetApostrophes) {
    TArticleUnits A;
    const QString Text = CleanArticleText(QString::fromUtf8("don\u2019t\u00A0don't"));
    SplitText(Text, A.Words, A.Sentences, A.Paragraphs);
    ASSERT_EQ(A.Words.Count(), 2);
    EXPECT_EQ(WordText(Text, A.Words[0]), WordText(Text, A.Words[1]));
}

// The two numbers of each entry differ, so a list that returned its second field would give 15 or
// 4 and fail.
TEST(UnitLists, EntryStringIsTheFirstFieldInDecimal) {
    TListWords Words;
    Words.AddWord(12, 15, clWhite);
    TListSentences Sentences;
    Sentences.AddSentence(3, 4);
    EXPECT_EQ(Words.Strings(0), "12");
    EXPECT_EQ(Sentences.Strings(0), "3");
}

} // namespace
