/*
 * Pins down how text becomes bytes and comes back, first in memory and then on disk. The encoding
 * and line-splitting tests compare strings with exact bytes or lists. The file tests write into a
 * temporary folder and read the raw bytes back, so that an error made alike by writer and reader
 * cannot hide. The last group passes text through an editor widget, where no final line break may
 * be added, unlike in the file writers.
 */
#include "FileSizeLimit.h"
#include "QtPrinters.h"
#include "TempProgramFolder.h"
#include "platform/MemoText.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// Covers the five byte values to which Windows-1252 assigns no character as well: they too must
// become one UTF-16 unit each and return unchanged. The last check also shows that the Html
// variant leaves markup characters such as & and < alone.
TEST(Win1252Test, EveryByteSurvivesDecodeAndEncode) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    QString text = DecodeWin1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(EncodeWin1252(text), all);
    EXPECT_EQ(EncodeWin1252(text, TextEncoding::Win1252Html), all);
}

struct CodePageCase {
    QString Text;
    QByteArray Plain; // TextEncoding::Win1252
    QByteArray Html;  // TextEncoding::Win1252Html
};

void PrintTo(const CodePageCase& Case, std::ostream* Out) {
    PrintTo(Case.Text, Out);
}

class EncodeWin1252Test : public ::testing::TestWithParam<CodePageCase> {};

// A character outside the code page becomes one question mark or one decimal reference, even if it
// takes two UTF-16 units: D83D DE00 is code point 128512, so it gives a single "?" or "&#128512;".
// Characters the code page has, such as é (E9) and € (80), stay single bytes in both variants.
TEST_P(EncodeWin1252Test, ReplacesCharactersOutsideTheCodePage) {
    EXPECT_EQ(EncodeWin1252(GetParam().Text), GetParam().Plain);
    EXPECT_EQ(EncodeWin1252(GetParam().Text, TextEncoding::Win1252Html), GetParam().Html);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeWin1252Test,
    ::testing::Values(CodePageCase{"Café €!", "Caf\xE9 \x80!", "Caf\xE9 \x80!"},
                      CodePageCase{"aΩb", "a?b", "a&#937;b"},
                      CodePageCase{QString::fromUtf8("x\xF0\x9F\x98\x80y"), "x?y", "x&#128512;y"},
                      CodePageCase{"中文é", "??\xE9", "&#20013;&#25991;\xE9"},
                      CodePageCase{"", "", ""}));

struct WebTextCase {
    const char* Name;
    TextEncoding Encoding;
    QString Text;
    QByteArray Written;
};

class WebTextTest : public ::testing::TestWithParam<WebTextCase> {};

TEST_P(WebTextTest, WritesAsciiOnlyInTheFilesOwnLanguage) {
    EXPECT_EQ(EncodeWin1252(GetParam().Text, GetParam().Encoding), GetParam().Written);
}

// The page cases fix where an element's content begins and ends: tag names match in either case, a
// closing tag may hold a space, <scripts> is not a script element, and an unclosed script runs to
// the end of the text. In a script file <p> means nothing, so the é after it still gets a script
// escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, WebTextTest,
    ::testing::Values(
        WebTextCase{"Markup", TextEncoding::WebPage,
                    QString::fromUtf8("<p title='Größe'>Müller €\xF0\x9F\x98\x80</p>"),
                    "<p title='Gr&#246;&#223;e'>M&#252;ller &#8364;&#128512;</p>"},
        WebTextCase{"ScriptElement", TextEncoding::WebPage,
                    QString::fromUtf8("é<SCRIPT type='a'>x='é\xF0\x9F\x98\x80';</script >é"),
                    "&#233;<SCRIPT type='a'>x='\\u00e9\\ud83d\\ude00';</script >&#233;"},
        WebTextCase{"StyleElement", TextEncoding::WebPage,
                    QString::fromUtf8("<style>p{font-family:Schöne}</style><scripts>é"),
                    "<style>p{font-family:Sch\\f6 ne}</style><scripts>&#233;"},
        WebTextCase{"UnclosedScript", TextEncoding::WebPage, QString::fromUtf8("<script>'é'"),
                    "<script>'\\u00e9'"},
        WebTextCase{"ScriptFile", TextEncoding::WebScript, QString::fromUtf8("a='Ω<p>é';"),
                    "a='\\u03a9<p>\\u00e9';"},
        WebTextCase{"StyleFile", TextEncoding::WebStyle, QString::fromUtf8("font-family: Ärger;"),
                    "font-family: \\c4 rger;"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct SplitLinesCase {
    const char* Text;
    QStringList Lines;
};

void PrintTo(const SplitLinesCase& Case, std::ostream* Out) {
    PrintTo(QString::fromUtf8(Case.Text), Out);
}

class SplitLinesTest : public ::testing::TestWithParam<SplitLinesCase> {};

// A break ends a line and does not start another, so "a\r\nb\r\n" has two lines, "\r\n" has one
// empty line and "" has none. CR LF counts once: in "a\r\r\n" the first CR ends "a" and the
// remaining pair ends an empty line.
TEST_P(SplitLinesTest, AcceptsEveryKindOfBreak) {
    EXPECT_EQ(SplitLines(GetParam().Text), GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(Breaks, SplitLinesTest,
                         ::testing::Values(SplitLinesCase{"a\r\nb\r\n", {"a", "b"}},
                                           SplitLinesCase{"a\nb", {"a", "b"}},
                                           SplitLinesCase{"a\rb\r", {"a", "b"}},
                                           SplitLinesCase{"a\r\n\r\nb", {"a", "", "b"}},
                                           SplitLinesCase{"a\n\r\nb\rc", {"a", "", "b", "c"}},
                                           SplitLinesCase{"a\r\r\n", {"a", ""}},
                                           SplitLinesCase{"\r\n", {""}}, SplitLinesCase{"", {}}));

class TextFileTest : public ::testing::Test {
  protected:
    // Must stay declared before File, whose initializer calls it; members are initialized in order
    // of declaration.
    TempProgramFolder Folder;
    QString File = Folder.File("list.dat");
};

TEST_F(TextFileTest, WritesCodePageWithCRLFAfterEveryLine) {
    ASSERT_TRUE(WriteTextLines(File, {"Café", "€ 5", "", "last"}));
    EXPECT_EQ(Folder.Read("list.dat"), QByteArray("Caf\xE9\r\n\x80 5\r\n\r\nlast\r\n"));
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(File, lines));
    EXPECT_EQ(lines, QStringList({"Café", "€ 5", "", "last"}));
}

TEST_F(TextFileTest, WriteTextFileTurnsEditorBreaksIntoCRLF) {
    // A lone LF and a lone CR each become CR LF, and the last line gets the break it lacked.
    ASSERT_TRUE(WriteTextFile(File, "one\ntwo\rthree"));
    EXPECT_EQ(Folder.Read("list.dat"), QByteArray("one\r\ntwo\r\nthree\r\n"));
}

TEST_F(TextFileTest, HtmlEncodingWritesCharacterReferences) {
    ASSERT_TRUE(WriteTextLines(File, {"Ω é"}, TextEncoding::Win1252Html));
    EXPECT_EQ(Folder.Read("list.dat"), QByteArray("&#937; \xE9\r\n"));
}

TEST_F(TextFileTest, ReadsTextExactlyAsStored) {
    Folder.Write("list.dat", "a\nb\rc\r\n\xE9");
    QString text;
    ASSERT_TRUE(ReadTextFile(File, text));
    EXPECT_EQ(text, "a\nb\rc\r\né");
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(File, lines));
    EXPECT_EQ(lines, QStringList({"a", "b", "c", "é"}));
}

TEST_F(TextFileTest, MissingFileFailsAndLeavesTheListAlone) {
    // Filled beforehand, so that a reader which clears the list before it fails would be caught.
    QStringList lines{"kept"};
    EXPECT_FALSE(ReadTextLines(Folder.File("missing.dat"), lines));
    EXPECT_EQ(lines, QStringList({"kept"}));
}

TEST_F(TextFileTest, WriteIntoMissingFolderFails) {
    EXPECT_FALSE(WriteTextLines(Folder.File("no/such/list.dat"), {"a"}));
    EXPECT_FALSE(Folder.Exists("no"));
}

TEST_F(TextFileTest, FolderInTheWayIsNotReplaced) {
    ASSERT_TRUE(QDir(Folder.Path()).mkdir("list.dat"));
    EXPECT_FALSE(WriteTextLines(File, {"a"}));
    EXPECT_TRUE(QFileInfo(File).isDir());
}

// Lines that overflow a full disk: many, or few enough to wait in the write
// buffer until the file is finished.
class FailedWriteTest : public TextFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(FailedWriteTest, LeavesTheOldFile) {
    ASSERT_TRUE(WriteTextLines(File, {"old", "content"}));
    // Each line takes 24 characters plus CR LF, 26 bytes, so 2000 lines make 52000 bytes and 300
    // make 7800. Both exceed the 4096 set below.
    QStringList big(GetParam(), "a line that will not fit");
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(WriteTextLines(File, big));
    }
    EXPECT_EQ(Folder.Read("list.dat"), QByteArray("old\r\ncontent\r\n"));
    // No other visible file may remain beside the old one, such as a half-written copy.
    EXPECT_EQ(QDir(Folder.Path()).entryList(QDir::Files), QStringList({"list.dat"}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FailedWriteTest, ::testing::Values(2000, 300));

// A memo gives back every character it was given, no-break spaces included, with CR LF.
class MemoTextTest : public ::testing::TestWithParam<const char*> {};

// QPlainTextEdit's own toPlainText() would return no-break spaces as plain spaces and breaks as a
// lone LF, so MemoText has to restore both.
TEST_P(MemoTextTest, GivesBackWhatItWasGiven) {
    const QString text = QString::fromUtf8(GetParam());
    QPlainTextEdit memo;
    SetMemoText(&memo, text);
    EXPECT_EQ(MemoText(&memo), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, MemoTextTest,
                         ::testing::Values("", "Price\u00a0100", "one\r\ntwo\u00a0\r\n",
                                           "\r\n\r\nlast", "tab\tand \u2605"));

} // namespace
