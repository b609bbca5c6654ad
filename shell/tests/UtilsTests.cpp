#include "BrandFixture.h"
#include "QtPrinters.h"
#include "StoredTextCases.h"
#include "TempProgramFolder.h"
#include "UUtils.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct SplitCase {
    const char* Text;
    QStringList Pieces;
};

void PrintTo(const SplitCase& Case, std::ostream* Out) {
    PrintTo(QString::fromUtf8(Case.Text), Out);
}

class SplitStringTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitStringTest, SplitsAtEveryCaret) {
    QStringList list{"left", "over"};
    SplitString(u'^', QString::fromUtf8(GetParam().Text), list);
    EXPECT_EQ(list, GetParam().Pieces);
}

INSTANTIATE_TEST_SUITE_P(CaretRecords, SplitStringTest,
                         ::testing::Values(SplitCase{"a^b", {"a", "b"}},
                                           SplitCase{"a^b^", {"a", "b"}},
                                           SplitCase{"^a", {"", "a"}},
                                           SplitCase{"a^^b", {"a", "", "b"}}, SplitCase{"^", {""}},
                                           SplitCase{"^^", {"", ""}}, SplitCase{"x^", {"x"}},
                                           SplitCase{"", {}}, SplitCase{"plain", {"plain"}},
                                           SplitCase{"é€^Ω", {"é€", "Ω"}}));

struct AddressCase {
    const char* Text;
    bool Browser;
};

void PrintTo(const AddressCase& Case, std::ostream* Out) {
    PrintTo(QString::fromUtf8(Case.Text), Out);
}

class BrowserAddressTest : public ::testing::TestWithParam<AddressCase> {};

// Links come from brand files and news pages: only what a browser shows may reach the desktop.
TEST_P(BrowserAddressTest, OnlyWebAddressesAndPagesGoToTheBrowser) {
    EXPECT_EQ(IsBrowserAddress(QUrl::fromUserInput(GetParam().Text)), GetParam().Browser)
        << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(Links, BrowserAddressTest,
                         ::testing::Values(AddressCase{"http://a.example/x?y=1", true},
                                           AddressCase{"HTTPS://a.example/", true},
                                           AddressCase{"www.example.com", true},
                                           AddressCase{"ftp://files.example/a.zip", true},
                                           AddressCase{"mailto:me@example.com", true},
                                           AddressCase{"file:///opt/prog/More.HTML", true},
                                           AddressCase{"file:///usr/bin/xterm", false},
                                           AddressCase{"/home/me/run.sh", false},
                                           AddressCase{"file:///tmp/a.desktop", false},
                                           AddressCase{"javascript:alert(1)", false},
                                           AddressCase{"smb://host/share", false}));

const QString TwoFields = "<%%a%%>1<%%/a%%>\r\n<%%b%%>2<%%/b%%>\r\n";

QString ReadField(const QString& Tag, QString& Text) {
    return ExtractTagValue("<%%" + Tag + "%%>", "<%%/" + Tag + "%%>", Text);
}

TEST(ExtractTagValueTest, ReadsFieldsInFileOrder) {
    QString text = TwoFields;
    EXPECT_EQ(ReadField("a", text), "1");
    EXPECT_EQ(ReadField("b", text), "2");
}

TEST(ExtractTagValueTest, FieldBeforeThePositionIsNotFoundAnyMore) {
    QString text = TwoFields;
    EXPECT_EQ(ReadField("b", text), "2");
    EXPECT_EQ(ReadField("a", text), "");
    EXPECT_TRUE(text.startsWith("<%%/b%%>"));
}

TEST(ExtractTagValueTest, MissingFieldLeavesTheTextAlone) {
    QString text = TwoFields;
    EXPECT_EQ(ReadField("c", text), "");
    EXPECT_EQ(text, TwoFields);
    EXPECT_EQ(ReadField("a", text), "1");
}

struct FoldCase {
    const char* Stored; // the tag as the file holds it
    const char* Asked;  // the tag the reader asks for
    const char* Value;
};

void PrintTo(const FoldCase& Case, std::ostream* Out) {
    PrintTo(QString::fromUtf8(Case.Asked), Out);
    *Out << " in ";
    PrintTo(QString::fromUtf8(Case.Stored), Out);
}

class TagCaseTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(TagCaseTest, FoldsOnlyAsciiLetters) {
    const FoldCase& c = GetParam();
    QString text = TagField(QString::fromUtf8(c.Stored), "Val");
    EXPECT_EQ(ReadField(QString::fromUtf8(c.Asked), text), QString::fromUtf8(c.Value));
}

INSTANTIATE_TEST_SUITE_P(Tags, TagCaseTest,
                         ::testing::Values(FoldCase{"AboutText", "ABOUTTEXT", "Val"},
                                           FoldCase{"ABOUTTEXT", "abouttext", "Val"},
                                           FoldCase{"Café", "CAFÉ", ""},
                                           FoldCase{"Café", "CAFé", "Val"},
                                           FoldCase{"Café", "cafÉ", ""},
                                           FoldCase{"Tag1", "TAG1", "Val"}));

TEST(ExtractTagValueTest, OpenTagWithoutCloseTagMovesPastTheOpenTag) {
    QString text = "head<%%a%%>value without end";
    EXPECT_EQ(ReadField("a", text), "");
    EXPECT_EQ(text, "value without end");
}

TEST(ExtractTagValueTest, KeepsValueExactlyAsStored) {
    QString text = "<%%About%%>  Line one\r\nLINE two\r\n<%%/About%%>";
    EXPECT_EQ(ReadField("about", text), "  Line one\r\nLINE two\r\n");
}

// A typed value, read back after a second field, so a cut value or a field read from
// inside the first one shows.
class TextTagFieldTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TextTagFieldTest, ReadsBackWholeFromCodePageText) {
    const QString value = QString::fromUtf8(GetParam());
    const QString text = TextTagField("PageTitle", value) + "\r\n" + TextTagField("Next", "after");
    EXPECT_EQ(DecodeWin1252(EncodeWin1252(text)), text) << "the file holds only code-page text";
    QString rest = text;
    EXPECT_EQ(ExtractTextTagField("PageTitle", rest), value);
    EXPECT_EQ(ExtractTextTagField("Next", rest), "after");
}

INSTANTIATE_TEST_SUITE_P(TypedValues, TextTagFieldTest,
                         ::testing::Values("Café Ω", "Save <%%/PageTitle%%> now",
                                           "<%%Next%%>inside<%%/Next%%>", "ends in <", "<%",
                                           "typed &#937; and &#60;%% and &#38;", "&&#", "a & b",
                                           "Smile 😀 €", "two\r\nlines"));

// Files written by hand or by other tools keep every reference that the writer would not
// have made, and write back byte for byte, in every kind of stored field.
class StoredTextTest : public ::testing::TestWithParam<TStoredTextCase> {};

TEST_P(StoredTextTest, ReadsAsTheFormatSaysAndWritesBackByteForByte) {
    const QString stored = DecodeWin1252(GetParam().Stored);
    for (TStoredText kind : {TStoredText::Plain, TStoredText::TaggedValue}) {
        EXPECT_EQ(ReadKeptReferences(stored, kind), GetParam().Read);
        EXPECT_EQ(EncodeWin1252(KeepAsReferences(GetParam().Read, kind)), GetParam().Stored);
    }
    QString text = TagField("T", stored);
    EXPECT_EQ(ExtractTextTagField("T", text), GetParam().Read);
    EXPECT_EQ(EncodeWin1252(TextTagField("T", GetParam().Read)),
              "<%%T%%>" + GetParam().Stored + "<%%/T%%>");
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredTextTest, ::testing::ValuesIn(StoredTextCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Only what cannot stand raw in a kind of field becomes a reference.
struct ReferenceCase {
    const char* Name;
    TStoredText Kind;
    const char* Value; // UTF-8
    QByteArray Stored;
};

void PrintTo(const ReferenceCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceTest, StoresOnlyWhatCannotStandRawAsAReference) {
    const QString value = QString::fromUtf8(GetParam().Value);
    EXPECT_EQ(EncodeWin1252(KeepAsReferences(value, GetParam().Kind)), GetParam().Stored);
    EXPECT_EQ(ReadKeptReferences(DecodeWin1252(GetParam().Stored), GetParam().Kind), value);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReferenceTest,
    ::testing::Values(
        ReferenceCase{"LackedCharacters", TStoredText::Plain, "Za\u017c \u2605",
                      "Za&#380; &#9733;"},
        ReferenceCase{"CaretStaysInPlainText", TStoredText::Plain, "a^b &#94;", "a^b &#94;"},
        ReferenceCase{"CaretInACaretRecord", TStoredText::CaretRecord, "a^b", "a&#94;b"},
        ReferenceCase{"TypedCaretReference", TStoredText::CaretRecord, "&#94; &#38;#94;",
                      "&#38;#94; &#38;#38;#94;"},
        ReferenceCase{"TagMarkerInATaggedValue", TStoredText::TaggedValue, "<%%/T%%> <% <b>",
                      "&#60;%%/T%%> <% <b>"},
        ReferenceCase{"TypedTagMarkerReference", TStoredText::TaggedValue, "&#60;%% &#60;%",
                      "&#38;#60;%% &#60;%"},
        ReferenceCase{"TagMarkerIsTextElsewhere", TStoredText::CaretRecord, "<%% &#60;%%",
                      "<%% &#60;%%"},
        ReferenceCase{"LookAlikeNextToAReference", TStoredText::Plain, "&&#9733;\u2605&#9733",
                      "&&#38;#9733;&#9733;&#9733"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct HtmlColorCase {
    const char* Html;
    TColor Color;
};

void PrintTo(const HtmlColorCase& Case, std::ostream* Out) {
    PrintTo(QString::fromUtf8(Case.Html), Out);
}

class HtmlToColorTest : public ::testing::TestWithParam<HtmlColorCase> {};

TEST_P(HtmlToColorTest, ReadsRedGreenBlue) {
    EXPECT_EQ(HtmlToColor(GetParam().Html), GetParam().Color) << GetParam().Html;
}

INSTANTIATE_TEST_SUITE_P(
    WebColours, HtmlToColorTest,
    ::testing::Values(HtmlColorCase{"#FF0000", 0x0000FF}, HtmlColorCase{"#00ff00", 0x00FF00},
                      HtmlColorCase{"00FF00", 0x00FF00}, HtmlColorCase{"#0000FF", 0xFF0000},
                      HtmlColorCase{"#12AbcD", 0xCDAB12}, HtmlColorCase{"", 0},
                      HtmlColorCase{"#", 0}, HtmlColorCase{"#F00", 240},
                      HtmlColorCase{"#FFFFFF", 0xFFFFFF}, HtmlColorCase{"#FFFFFFFF", 0xFFFFFF}));

class HtmlToColorFailureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HtmlToColorFailureTest, ThrowsOnNonHexDigits) {
    EXPECT_THROW(HtmlToColor(GetParam()), EConvertError) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(BadColours, HtmlToColorFailureTest,
                         ::testing::Values("#GG0000", "red", "#FF 000", "#-10000", "#0x1234",
                                           "#+F0000", "#FF00é0"));

struct ColorHtmlCase {
    TColor Color;
    const char* Html;
};

void PrintTo(const ColorHtmlCase& Case, std::ostream* Out) {
    *Out << Case.Html;
}

class ColorToHtmlTest : public ::testing::TestWithParam<ColorHtmlCase> {};

TEST_P(ColorToHtmlTest, WritesUpperCaseRedGreenBlue) {
    EXPECT_EQ(ColorToHtml(GetParam().Color), GetParam().Html);
}

INSTANTIATE_TEST_SUITE_P(
    WebColours, ColorToHtmlTest,
    ::testing::Values(ColorHtmlCase{0x0000FF, "#FF0000"}, ColorHtmlCase{0x00FF00, "#00FF00"},
                      ColorHtmlCase{0xCDAB12, "#12ABCD"}, ColorHtmlCase{0, "#000000"},
                      ColorHtmlCase{0x8000000F, "#0F0000"}, ColorHtmlCase{0xFFFFFFFF, "#FFFFFF"}));

TEST(ColorConversionTest, QColorKeepsRedGreenBlue) {
    QColor qc = ColorToQColor(0xCDAB12);
    EXPECT_EQ(qc, QColor(0x12, 0xAB, 0xCD));
    EXPECT_EQ(QColorToColor(qc), TColor(0xCDAB12));
}

struct DecodeCase {
    const char* Escaped;
    QString Decoded;
};

void PrintTo(const DecodeCase& Case, std::ostream* Out) {
    PrintTo(QString::fromUtf8(Case.Escaped), Out);
}

class DecodeHexEscapesTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeHexEscapesTest, DecodesCodePageBytes) {
    EXPECT_EQ(DecodeHexEscapes(QString::fromUtf8(GetParam().Escaped)), GetParam().Decoded)
        << GetParam().Escaped;
}

INSTANTIATE_TEST_SUITE_P(Escapes, DecodeHexEscapesTest,
                         ::testing::Values(DecodeCase{"a$41b", "aAb"},
                                           DecodeCase{"a$4", QString("a") + QChar(4)},
                                           DecodeCase{"a$zz", ""}, DecodeCase{"abc$", ""},
                                           DecodeCase{"a$4z", ""}, DecodeCase{"ok$41$zz", ""},
                                           DecodeCase{"$24", "$"}, DecodeCase{"$2441", "$41"},
                                           DecodeCase{"$e9t$E9", "été"}, DecodeCase{"$80", "€"},
                                           DecodeCase{"", ""}, DecodeCase{"plain", "plain"},
                                           DecodeCase{"é€", "é€"}, DecodeCase{"Ω$41中", "ΩA中"},
                                           DecodeCase{"$00", QString(QChar(0))}));

struct StripCase {
    const char* Text;
    const char* Stripped;
};

void PrintTo(const StripCase& Case, std::ostream* Out) {
    PrintTo(QString::fromUtf8(Case.Text), Out);
}

class StripTrailingCRLFTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripTrailingCRLFTest, RemovesOnePairOnly) {
    EXPECT_EQ(StripTrailingCRLF(GetParam().Text), GetParam().Stripped);
}

INSTANTIATE_TEST_SUITE_P(LineBreaks, StripTrailingCRLFTest,
                         ::testing::Values(StripCase{"a\r\n\r\n", "a\r\n"}, StripCase{"a\r\n", "a"},
                                           StripCase{"a\n", "a\n"}, StripCase{"a\r", "a\r"},
                                           StripCase{"a\n\r", "a\n\r"}, StripCase{"\r\n", ""},
                                           StripCase{"", ""}, StripCase{"a\r\nb", "a\r\nb"}));

class SettingsTest : public ::testing::Test {
  protected:
    TempProgramFolder Folder;
};

TEST_F(SettingsTest, MissingFileGivesDefaults) {
    EXPECT_EQ(ReadSetting("HomeURL", "http://default/"), "http://default/");
    EXPECT_EQ(DataFilePassphrase(), QByteArray("qepdwumzor"));
}

TEST_F(SettingsTest, ReadsSettingsSection) {
    Folder.Write("tovik.ini", "[Other]\r\nHomeURL=wrong\r\n[settings]\r\nhomeurl = "
                              "http://example.test/\r\nDataFilePassphrase=Caf\xE9 secret\r\n");
    EXPECT_EQ(ReadSetting("HomeURL", "x"), "http://example.test/");
    EXPECT_EQ(ReadSetting("UpdateBaseURL", "http://updates/"), "http://updates/");
    EXPECT_EQ(DataFilePassphrase(), QByteArray("Caf\xE9 secret"));
}

TEST_F(SettingsTest, MissingKeyGivesDefaultPassphrase) {
    Folder.Write("tovik.ini", "[Settings]\nHomeURL=http://example.test/\n");
    EXPECT_EQ(DataFilePassphrase(), QByteArray("qepdwumzor"));
}

// Ways "tovik.ini" can be there and still not be read: each says why, and the defaults hold.
struct UnusableSettingsCase {
    const char* Name;
    std::function<void(const TempProgramFolder&)> Make;
    QString Problem;
};

void PrintTo(const UnusableSettingsCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class UnusableSettingsTest : public SettingsTest,
                             public ::testing::WithParamInterface<UnusableSettingsCase> {};

TEST_P(UnusableSettingsTest, GiveTheDefaultsAndSayWhy) {
    GetParam().Make(Folder);
    EXPECT_EQ(ReadSetting("HomeURL", "http://default/"), "http://default/");
    EXPECT_EQ(DataFilePassphrase(), QByteArray("qepdwumzor"));
    EXPECT_EQ(SettingsFileProblem(), GetParam().Problem);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableSettingsTest,
    ::testing::Values(
        UnusableSettingsCase{"Folder",
                             [](const TempProgramFolder& F) { QDir(F.Path()).mkdir("tovik.ini"); },
                             "it is a folder"},
        // A FIFO would block a reader that opened it for good.
        UnusableSettingsCase{"Fifo",
                             [](const TempProgramFolder& F) {
                                 mkfifo(QFile::encodeName(F.File("tovik.ini")), 0600);
                             },
                             "it is not a regular file"},
        UnusableSettingsCase{"TooLarge",
                             [](const TempProgramFolder& F) {
                                 F.Write("tovik.ini", "[Settings]\r\nHomeURL=http://big/\r\n" +
                                                          QByteArray(TIniFile::MaxSize, ';'));
                             },
                             QString("it is larger than %1 bytes").arg(TIniFile::MaxSize)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(SettingsTest, ReadableOrMissingFileHasNoProblem) {
    EXPECT_EQ(SettingsFileProblem(), "");
    Folder.Write("tovik.ini", "[Settings]\r\nHomeURL=http://example.test/\r\n");
    EXPECT_EQ(SettingsFileProblem(), "");
}

} // namespace
