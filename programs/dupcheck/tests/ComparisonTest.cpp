/*
 * Holds two comparison functions to the same results. A table of small articles with fixed marks
 * and percentages runs through each of them, then seeded random articles go through both, and
 * their marks must agree word for word. One generator is made per seed, and the seed is printed
 * when marks differ, so that a failing pair can be made again. Two further tests pin down the
 * rounding of the percentage and the colour of each run index.
 */
#include "LiteralComparison.h"
#include "UDuplicates.h"

#include <QStringList>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

struct TImplementation {
    const char* Name;
    TCompare Fn;
};

void PrintTo(const TImplementation& Case, std::ostream* Out) {
    *Out << Case.Name;
}

const TImplementation Implementations[] = {{"Fast", CompareArticles},
                                           {"Literal", LiteralCompareArticles}};

struct TCase {
    const char* Name;
    QString Text1, Text2;
    int UnitType;
    int N;
    std::vector<int> RunsOf2; // run colour index of each word of article 2, 0 when unmarked
    // Marked words of article 2 as a rounded percentage of its words: 3 of 4 gives 75.
    int Shown;
};

void PrintTo(const TCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ComparisonCaseTest : public ::testing::TestWithParam<std::tuple<TCase, TImplementation>> {};

TEST_P(ComparisonCaseTest, MarksRunsAndPercentage) {
    const auto& [Case, Impl] = GetParam();
    const TResult R = Compare(Impl.Fn, Case.Text1, Case.Text2, Case.N, Case.UnitType);
    std::vector<std::int32_t> Expected;
    for (int Run : Case.RunsOf2)
        Expected.push_back(MatchColor(Run));
    EXPECT_EQ(R.Marks2, Expected);
    EXPECT_EQ(ShownPercent(R.Marked2, R.WordsField2), Case.Shown);
}

// Runs are numbered in the order they are found, going through article 1. With "a b c d e f g"
// reversed in article 2, a stands last and gets run 1, while g, the seventh, stands first and gets
// 1 again. Shown counts marked words whatever their run, so 4 of 9 are 44.4 and show as 44. With
// INT_MAX as the window length, adding a positive index to N would overflow an int.
const TCase Cases[] = {
    {"OneRunAfterAnOddWord", "a b c", "x a b c", utWords, 1, {0, 1, 1, 1}, 75},
    {"OverlappingWindowsOneRun", "a b c", "a b c", utWords, 2, {1, 1, 1}, 100},
    {"WrapAndRestartGiveUp", "a a", "a", utWords, 1, {1}, 100},
    {"CaseOfAToZIgnored",
     "The cat sat.",
     "the CAT sat on the mat.",
     utWords,
     3,
     {1, 1, 1, 0, 0, 0},
     50},
    {"NearMissRestartsAndNewRun",
     "one two three four",
     "zero one two three five one two three four",
     utWords,
     2,
     {0, 1, 1, 1, 0, 0, 0, 0, 2},
     44},
    {"ReversedWordsEachANewRun", "a b c d e", "e d c b a", utWords, 1, {5, 4, 3, 2, 1}, 100},
    {"SentencesOneAtATime",
     "Red fox. Blue sky.",
     "Blue sky. Red fox.",
     utSentences,
     1,
     {0, 0, 1, 1},
     50},
    {"SentencesTwoAtATime",
     "Red fox. Blue sky.",
     "Blue sky. Red fox.",
     utSentences,
     2,
     {1, 1, 0, 0},
     50},
    {"WindowLongerThanArticle2", "a b c", "a b", utWords, 3, {0, 0}, 0},
    {"Article2OnlySeparators", "a b", "...!", utWords, 1, {}, 0},
    {"SeventhRunTakesColourOneAgain",
     "a b c d e f g",
     "g f e d c b a",
     utWords,
     1,
     {1, 6, 5, 4, 3, 2, 1},
     100},
    {"ParagraphsMatchWhole",
     "one two\nthree four",
     "x\nthree four\none two",
     utParagraphs,
     1,
     {0, 0, 0, 1, 1},
     40},
    {"QuotedWordDiffersFromBareWord", "\"word\" next", "word next", utWords, 1, {0, 1}, 50},
    {"LargestWindowWords", "a b c", "a b c", utWords, INT_MAX, {1, 1, 1}, 100},
    {"LargestWindowSentences", "a b. c d.", "a b. c d.", utSentences, INT_MAX, {1, 1, 1, 1}, 100},
};

INSTANTIATE_TEST_SUITE_P(Cases, ComparisonCaseTest,
                         ::testing::Combine(::testing::ValuesIn(Cases),
                                            ::testing::ValuesIn(Implementations)),
                         [](const auto& Info) {
                             // GoogleTest needs these names unique and made of letters, digits and
                             // underscores, so a new row's Name has to keep to that. The first row
                             // gives OneRunAfterAnOddWord_Fast and OneRunAfterAnOddWord_Literal.
                             return std::string(std::get<0>(Info.param).Name) + "_" +
                                    std::get<1>(Info.param).Name;
                         });

struct TShownCase {
    int Marked;
    int WordsField;
    int Shown;
};

// Halves go to the even neighbour also where the quotient is not exact in floating point.
TEST(ShownPercent, RoundsHalvesToEvenAndRefusesAnEmptyWordsField) {
    // 5 of 8 is 62.5 and goes down to 62, while 3 of 8 is 37.5 and goes up to 38. A words field of
    // 0 or below gives 0.
    const TShownCase Cases[] = {{5, 8, 62},  {3, 8, 38}, {23, 40, 58}, {109, 200, 54}, {4, 9, 44},
                                {2, 3, 67},  {1, 3, 33}, {0, 7, 0},    {9, 9, 100},    {1, 200, 0},
                                {3, 200, 2}, {3, 0, 0},  {3, -2, 0}};
    for (const TShownCase& C : Cases)
        EXPECT_EQ(ShownPercent(C.Marked, C.WordsField), C.Shown)
            << C.Marked << " of " << C.WordsField;
}

TEST(MatchColor, SixRunColoursAndWhiteOtherwise) {
    // Index 7 is white, not the first colour again: a seventh run has to be brought back to index
    // 1 before its colour is looked up.
    const std::int32_t Expected[] = {0xFFFFFF, 0xFFFF00, 0xC0DCC0, 0x00FFFF,
                                     0x0000FF, 0x008080, 0xC0C0C0, 0xFFFFFF};
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(MatchColor(i), Expected[i]) << i;
    EXPECT_EQ(MatchColor(-1), clWhite);
}

// Articles from a small vocabulary with mixed case, so windows match, wrap, restart and
// change runs often; article 2 reuses stretches of article 1 between words of its own.
// Given own words, each article also has a word the other lacks.
class RandomArticles {
  public:
    explicit RandomArticles(unsigned Seed) : FRandom(Seed) {}

    QString Article(int Words, const QString& OwnWord) {
        QString Text;
        for (int i = 0; i < Words; ++i)
            Text += Word(OwnWord) + Separator();
        return Text;
    }

    QString Reworked(const QString& Source, int Words, const QString& OwnWord) {
        // The cut is at spaces only, so pieces keep their full stops, and two words joined by a
        // line break, like "a\nb", stay one piece. Words therefore counts pieces, and the article
        // can hold more words than that.
        const QStringList Pieces = Source.split(' ');
        QString Text;
        while (Words > 0) {
            if (Pick(3) == 0) {
                Text += Word(OwnWord) + Separator();
                --Words;
                continue;
            }
            const int From = Pick(int(Pieces.size()));
            const int Length = 1 + Pick(12);
            // From lies within the list, so each round copies at least one piece. The last stretch
            // may overshoot: with 1 left, 12 pieces take Words to -11, hence the outer test for
            // more than zero.
            for (int i = From; i < From + Length && i < Pieces.size(); ++i, --Words)
                Text += Pieces[i] + ' ';
        }
        return Text;
    }

    // One word repeated, another at every Period-th place and now and then at a random one.
    QString Padded(int Words, int Period) {
        QString Text;
        // Counting from 1 puts "b" at words 3, 6 and 9 for a Period of 3. Period must not be 0,
        // and the random draw is made only at the other places.
        for (int i = 1; i <= Words; ++i)
            Text += QString(i % Period == 0 || Pick(40) == 0 ? "b" : "a") + Separator();
        return Text;
    }

  private:
    int Pick(int Below) { return std::uniform_int_distribution<int>(0, Below - 1)(FRandom); }
    QString Word(const QString& OwnWord) {
        static const char* const Vocabulary[] = {"a", "b", "c", "the", "The", "THE", "d", "e"};
        // An empty own word costs no draw, since the test stops before Pick; otherwise about one
        // word in sixteen is the own one.
        if (!OwnWord.isEmpty() && Pick(16) == 0)
            return OwnWord;
        return Vocabulary[Pick(int(std::size(Vocabulary)))];
    }
    QString Separator() {
        static const char* const Separators[] = {" ", " ", " ", " ", ". ", ", ", "\n", "! "};
        return Separators[Pick(int(std::size(Separators)))];
    }
    std::mt19937 FRandom;
};

// A failed ASSERT leaves only this function, so the first difference ends the work on one pair of
// articles and the caller goes on with its next seed. A pair takes 3 unit types by 20 window
// lengths, 60 comparisons by each function.
void ExpectSameMarks(const QString& Text1, const QString& Text2, unsigned Seed) {
    for (int UnitType : {utWords, utSentences, utParagraphs})
        for (int N = 1; N <= 20; ++N) {
            const TResult Fast = Compare(CompareArticles, Text1, Text2, N, UnitType);
            const TResult Literal = Compare(LiteralCompareArticles, Text1, Text2, N, UnitType);
            ASSERT_EQ(Fast.Marks1, Literal.Marks1)
                << "seed " << Seed << " unit " << UnitType << " N " << N;
            ASSERT_EQ(Fast.Marks2, Literal.Marks2)
                << "seed " << Seed << " unit " << UnitType << " N " << N;
            ASSERT_EQ(Fast.Marked2, Literal.Marked2);
        }
}

void ExpectSameMarks(const QString& Own1, const QString& Own2) {
    for (unsigned Seed = 1; Seed <= 24; ++Seed) {
        RandomArticles Random(Seed);
        // Article 1 gets 120 to 280 words: seed 5 gives 120, seed 4 gives 280. Every fourth seed
        // makes article 2 independent of article 1 instead of reusing its pieces.
        const QString Text1 = Random.Article(120 + int(Seed % 5) * 40, Own1);
        const QString Text2 =
            Seed % 4 == 0 ? Random.Article(200, Own2) : Random.Reworked(Text1, 250, Own2);
        ExpectSameMarks(Text1, Text2, Seed);
    }
}

TEST(ComparisonAgainstLiteral, SameMarksForSeededArticles) {
    ExpectSameMarks("", "");
}

// Windows that run through a word article 2 lacks, and candidates with one article 1 lacks.
TEST(ComparisonAgainstLiteral, SameMarksWithWordsOnlyOneArticleHas) {
    ExpectSameMarks("only1", "only2");
}

// Long runs of one word: most places of a window match, and runs, restarts and colours change
// all the time.
TEST(ComparisonAgainstLiteral, SameMarksForPaddedArticles) {
    for (unsigned Seed = 1; Seed <= 12; ++Seed) {
        RandomArticles Random(Seed);
        // Periods run from 3 to 8, and article 2's is one less, the same or one more: seed 3 pairs
        // 6 with 5, seed 1 pairs 4 with 4, seed 2 pairs 5 with 6.
        const int Period = 3 + int(Seed % 6);
        ExpectSameMarks(Random.Padded(300, Period), Random.Padded(300, Period + int(Seed % 3) - 1),
                        Seed);
    }
}

// Windows of a hundred words and more over repeated words: a window's run of words stands in
// most places of article 2, for each length the last windows have.
TEST(ComparisonAgainstLiteral, SameMarksForLongWindows) {
    for (unsigned Seed = 1; Seed <= 4; ++Seed) {
        RandomArticles Random(Seed);
        const QString Text1 = Random.Padded(160, 3);
        const QString Text2 = Random.Padded(160, 3 + int(Seed % 2));
        // Of 160 words, a window of 150 fits in full at only 11 starting places.
        for (int N : {60, 100, 150}) {
            const TResult Fast = Compare(CompareArticles, Text1, Text2, N, utWords);
            const TResult Literal = Compare(LiteralCompareArticles, Text1, Text2, N, utWords);
            ASSERT_EQ(Fast.Marks1, Literal.Marks1) << "seed " << Seed << " N " << N;
            ASSERT_EQ(Fast.Marks2, Literal.Marks2) << "seed " << Seed << " N " << N;
        }
    }
}

} // namespace
