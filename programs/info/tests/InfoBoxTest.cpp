/*
 * Pins down the exact text the info box code writes, from single style lines and escaped arguments
 * up to the files of a whole run. Most suites are tables of named cases, where a case changes
 * default settings or supplies an input and names the text expected back. The Generator fixture
 * instead runs GenerateInfoBox in a TempProgramFolder with a fixed time and locale, so that the
 * name of the Info_ folder is known beforehand.
 */
#include "TempProgramFolder.h"
#include "UInfoBox.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Change = std::function<void(TInfoBoxSettings&)>;

// Compares the whole list, so a missing, extra or moved line fails too. The colours show the byte
// order: a TColor keeps red in its low byte, so 0x99E2FB is written as #FBE299. A Width of 0 is
// written as auto.
TEST(InfoStyle, DefaultsWriteTheWholeSheet) {
    QStringList expected{".boxs {",
                         "border: 1px solid #000000;",
                         "width: auto;",
                         "}",
                         ".boxheader {",
                         "background-color: #FBE299;",
                         "color: #000000;",
                         "font-weight: normal;",
                         "text-decoration: none;",
                         "font-style: normal;",
                         "font-size: 11px;",
                         "font-family: Arial;",
                         "}",
                         ".boxcontent {",
                         "background-color: #FFFFD9;",
                         "color: #000000;",
                         "font-weight: normal;",
                         "text-decoration: none;",
                         "font-style: normal;",
                         "font-size: 11px;",
                         "font-family: Arial;",
                         "}"};
    EXPECT_EQ(InfoStyleLines(TInfoBoxSettings()), expected);
}

// One change to the default settings and the single sheet line it should alter.
struct StyleCase {
    const char* Name;
    Change Apply;
    int Line; // 0-based line of the sheet
    const char* Expected;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const StyleCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class InfoStyleLine : public testing::TestWithParam<StyleCase> {};

TEST_P(InfoStyleLine, WritesTheDeclaration) {
    TInfoBoxSettings s;
    GetParam().Apply(s);
    // value() returns an empty string for an index past the end, so a sheet that is too short
    // fails the comparison instead of reading out of bounds.
    EXPECT_EQ(InfoStyleLines(s).value(GetParam().Line), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, InfoStyleLine,
    testing::Values(
        StyleCase{"Border10Red", [](auto& s) { s.Border = 10, s.BrdColor = 0x0000FF; }, 1,
                  "border: 10px solid #FF0000;"},
        StyleCase{"Width350", [](auto& s) { s.Width = 350; }, 2, "width: 350px;"},
        StyleCase{"HeaderBold", [](auto& s) { s.Header.Bold = true; }, 7, "font-weight: bold;"},
        StyleCase{"HeaderUnderline", [](auto& s) { s.Header.Underline = true; }, 8,
                  "text-decoration: underline;"},
        StyleCase{"HeaderItalic", [](auto& s) { s.Header.Italic = true; }, 9,
                  "font-style: italic;"},
        StyleCase{"HeaderSize", [](auto& s) { s.Header.FontSize = 30; }, 10, "font-size: 30px;"},
        StyleCase{"HeaderFont", [](auto& s) { s.Header.FontName = "Times New Roman"; }, 11,
                  "font-family: Times New Roman;"},
        StyleCase{"BodyColours", [](auto& s) { s.Body.BgColor = 0x123456; }, 14,
                  "background-color: #563412;"},
        StyleCase{"BodyBold", [](auto& s) { s.Body.Bold = true; }, 16, "font-weight: bold;"},
        StyleCase{"BodyUnderline", [](auto& s) { s.Body.Underline = true; }, 17,
                  "text-decoration: underline;"},
        StyleCase{"BodyItalic", [](auto& s) { s.Body.Italic = true; }, 18, "font-style: italic;"},
        StyleCase{"BodyUnderlineLeavesHeader", [](auto& s) { s.Body.Underline = true; }, 8,
                  "text-decoration: none;"},
        // A system colour goes over as the combo box holds it.
        StyleCase{"SystemColour", [](auto& s) { s.Header.Color = 0x80000008; }, 6,
                  "color: #080000;"}),
    [](const auto& info) { return info.param.Name; });

// The backslash that was already in the text stays single here; doubling it is part of what
// InfoBoxArgument yields, as its Backslash case shows.
TEST(EscapeJsQuotes, PutsABackslashBeforeEachQuote) {
    EXPECT_EQ(EscapeJsQuotes("Tom's \"best\" \\ price"), "Tom\\'s \\\"best\\\" \\ price");
}

// Typed and Written are both UTF-8 and are decoded before the comparison.
struct ArgumentCase {
    const char* Name;
    const char* Typed;
    const char* Written;
};

void PrintTo(const ArgumentCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class InfoBoxArgumentText : public testing::TestWithParam<ArgumentCase> {};

TEST_P(InfoBoxArgumentText, IsEscapedForScriptThenAttribute) {
    EXPECT_EQ(InfoBoxArgument(QString::fromUtf8(GetParam().Typed)),
              QString::fromUtf8(GetParam().Written));
}

// The DoubleQuote case shows why the order of the two escapes matters: the quote first becomes \"
// for the script and its quote then &quot; for the attribute. The browser undoes the entity first,
// so the script still finds the backslash before the quote. An apostrophe needs the backslash
// alone, because the attribute stands in double quotes. Line breaks become the letter escapes \n
// and \r, since a quoted script literal cannot run over a line end.
INSTANTIATE_TEST_SUITE_P(
    Texts, InfoBoxArgumentText,
    testing::Values(ArgumentCase{"Apostrophe", "Tom's price", "Tom\\'s price"},
                    ArgumentCase{"DoubleQuote", "say \"hi\"", "say \\&quot;hi\\&quot;"},
                    ArgumentCase{"Backslash", "C:\\new", "C:\\\\new"},
                    ArgumentCase{"LineBreaks", "a\nb\r\nc", "a\\nb\\r\\nc"},
                    ArgumentCase{"Markup", "<b>x</b> & y", "&lt;b&gt;x&lt;/b&gt; &amp; y"}),
    [](const auto& info) { return info.param.Name; });

// Apply runs on settings that already hold the short texts H, T and B; Expected is the complete
// element.
struct ElementCase {
    const char* Name;
    Change Apply;
    const char* Expected;
};

void PrintTo(const ElementCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TargetElement : public testing::TestWithParam<ElementCase> {};

// The three texts are set before Apply, so a case can replace them, as BodyLines does. No case
// names a local image, so the output folder passed here need not exist.
TEST_P(TargetElement, IsBuiltForTheTarget) {
    TInfoBoxSettings s;
    s.HeaderText = "H";
    s.BoldText = "T";
    s.BodyText = "B";
    GetParam().Apply(s);
    EXPECT_EQ(BuildTargetElement(s, QDir::tempPath() + "/unused/"), GetParam().Expected);
}

// The Link case needs no Target, as Link is the default. Its address is escaped for the attribute,
// & becoming &amp;, while the apostrophe in the link text is written as typed. An empty address or
// image still gives a complete element with an empty attribute.
INSTANTIATE_TEST_SUITE_P(
    Targets, TargetElement,
    testing::Values(
        ElementCase{"Link",
                    [](auto& s) {
                        s.LinkURL = "http://x.example/?a=1&b=2";
                        s.LinkText = "a'b";
                    },
                    "<a href=\"http://x.example/?a=1&amp;b=2\" onMouseOver=\"infobox('H','T','B');"
                    "\" onMouseOut=\"exit();\">a'b</a>"},
        ElementCase{"WebImage",
                    [](auto& s) {
                        s.Target = TTarget::Image;
                        s.Image = "http://x.example/p.gif";
                    },
                    "<img src=\"http://x.example/p.gif\" border=0 onMouseOver=\"infobox('H','T',"
                    "'B');\" onMouseOut=\"exit();\">"},
        ElementCase{"EmptyImage", [](auto& s) { s.Target = TTarget::Image; },
                    "<img src=\"\" border=0 onMouseOver=\"infobox('H','T','B');\" "
                    "onMouseOut=\"exit();\">"},
        ElementCase{"Cell", [](auto& s) { s.Target = TTarget::Cell; },
                    "<table><tr><td onMouseOver=\"infobox('H','T','B');\" "
                    "onMouseOut=\"exit();\">TD Contents</td></tr></table>"},
        ElementCase{"Layer", [](auto& s) { s.Target = TTarget::Layer; },
                    "<div onMouseOver=\"infobox('H','T','B');\" onMouseOut=\"exit();\">DIV "
                    "CONTENTS</div>"},
        // One break at the end of the memo is dropped; inner ones stay, escaped.
        ElementCase{"BodyLines", [](auto& s) { s.BodyText = "one\ntwo\n"; },
                    "<a href=\"\" onMouseOver=\"infobox('H','T','one\\ntwo');\" "
                    "onMouseOut=\"exit();\"></a>"}),
    [](const auto& info) { return info.param.Name; });

// A plain TEST, which shares the suite's name but not its parameterised class. The element keeps
// the path the user chose, not that of the copy. The older x.gif in Output has to be replaced,
// which QFile::copy alone would not do, since it fails when the target exists.
TEST(TargetElement, LocalImageIsCopiedAndPointedAtWhereItWasChosen) {
    TempProgramFolder folder;
    QDir(folder.Path()).mkpath("pics");
    QDir(folder.Path()).mkpath("Output");
    folder.Write("pics/x.gif", "GIF89a");
    TInfoBoxSettings s;
    s.Target = TTarget::Image;
    s.Image = folder.File("pics/x.gif");
    folder.Write("Output/x.gif", "old");
    QString element = BuildTargetElement(s, folder.File("Output/"));
    EXPECT_TRUE(element.startsWith("<img src=\"file://" + s.Image + "\" border=0 onMouseOver="));
    EXPECT_EQ(folder.Read("Output/x.gif"), "GIF89a");
}

// Source and target are the same file here. Clearing the target before copying would destroy the
// only image, so the test checks that its bytes survive.
TEST(TargetElement, ImageChosenFromTheOutputFolderIsKept) {
    TempProgramFolder folder;
    QDir(folder.Path()).mkpath("Output");
    folder.Write("Output/x.gif", "GIF89a");
    TInfoBoxSettings s;
    s.Target = TTarget::Image;
    s.Image = folder.File("Output/x.gif");
    BuildTargetElement(s, folder.File("Output/"));
    EXPECT_EQ(folder.Read("Output/x.gif"), "GIF89a");
}

// A line of the script by its index, with the full text expected there.
struct ScriptLineCase {
    int Line; // 0-based
    const char* Expected;
};

void PrintTo(const ScriptLineCase& Case, std::ostream* Out) {
    *Out << "line " << Case.Line;
}

class InfoScriptLine : public testing::TestWithParam<ScriptLineCase> {};

// The fixed lines whose text is easiest to get wrong, and the lines that place
// the box in pixels from the root element so it also works in standards mode.
TEST_P(InfoScriptLine, IsWrittenAsFixed) {
    EXPECT_EQ(InfoScriptLines().value(GetParam().Line), GetParam().Expected);
}

// Blanks and tabs at the start of a line are part of the comparison. The positions end in 'px'
// because browsers in standards mode ignore a style length without a unit. With no name generator
// given, GoogleTest numbers these cases.
INSTANTIATE_TEST_SUITE_P(
    Lines, InfoScriptLine,
    testing::Values(
        ScriptLineCase{20, "        \t\tdocument.documentElement : document.body;"},
        ScriptLineCase{21, "        pagex = (ie5)?iebody.scrollLeft:window.pageXOffset;"},
        ScriptLineCase{27, "fsinfobox.style.left = ((iebody.scrollLeft+iebody.clientWidth) - "
                           "(fsinfobox.clientWidth*2)) + 'px';"},
        ScriptLineCase{33, "else { fsinfobox.style.top = (mousey+pagey+offsety) + 'px'; }"},
        ScriptLineCase{39, "    fsinfobox.innerHTML = '<table class=\"boxs\" cellpadding=\"2\" "
                           "cellspacing=\"0\"><tr><td class=\"boxheader\" align=\"center\">' + "
                           "boxtitle + '</td></tr><tr><td class=\"boxcontent\"><b>' + boxbold + "
                           "'</b><br>' + boxnormal + '</td></tr></table>';"},
        ScriptLineCase{42, "    fsinfobox.style.filter = "
                           "'progid:DXImageTransform.Microsoft.Alpha(Opacity=70) "
                           "progid:DXImageTransform.Microsoft.dropshadow(OffX=5, OffY=5, "
                           "Color=gray, Positive=true)';"},
        ScriptLineCase{47, "}"}));

// With 48 lines the last index is 47, the closing brace checked above. A line added or removed
// shows up here even when it lies after the other checked lines.
TEST(InfoScript, HasItsFixedLength) {
    EXPECT_EQ(InfoScriptLines().size(), 48);
}

// The locale is part of the case, so the result does not depend on the settings of the machine
// running the test.
struct StampCase {
    const char* Name;
    QDateTime Now;
    QLocale Locale;
    const char* Expected;
};

void PrintTo(const StampCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class FolderStampText : public testing::TestWithParam<StampCase> {};

TEST_P(FolderStampText, FollowsTheLocale) {
    EXPECT_EQ(FolderStamp(GetParam().Now, GetParam().Locale), GetParam().Expected);
}

// Slashes, colons and blanks become underscores, while the dots of the German date stay. Exactly
// midnight gives the date alone; one second later the time is back, as 12_00_01_AM on the US
// twelve-hour clock.
INSTANTIATE_TEST_SUITE_P(
    Stamps, FolderStampText,
    testing::Values(
        StampCase{"UnitedStates", QDateTime(QDate(2026, 12, 26), QTime(6, 15, 28)),
                  QLocale(QLocale::English, QLocale::UnitedStates), "12_26_2026_6_15_28_AM"},
        StampCase{"Midnight", QDateTime(QDate(2026, 12, 26), QTime(0, 0, 0)),
                  QLocale(QLocale::English, QLocale::UnitedStates), "12_26_2026"},
        // The clock's milliseconds do not make midnight a time.
        StampCase{"MidnightWithMilliseconds", QDateTime(QDate(2026, 12, 26), QTime(0, 0, 0, 500)),
                  QLocale(QLocale::English, QLocale::UnitedStates), "12_26_2026"},
        StampCase{"SecondAfterMidnight", QDateTime(QDate(2026, 12, 26), QTime(0, 0, 1)),
                  QLocale(QLocale::English, QLocale::UnitedStates), "12_26_2026_12_00_01_AM"},
        StampCase{"German", QDateTime(QDate(2026, 12, 26), QTime(18, 5, 2)),
                  QLocale(QLocale::German, QLocale::Germany), "26.12.2026_18_05_02"}),
    [](const auto& info) { return info.param.Name; });

// Each test gets a fresh fixture, changes Settings where it needs to and then calls Run.
class Generator : public testing::Test {
  protected:
    TempProgramFolder Folder;
    TInfoBoxSettings Settings;
    QDateTime Now{QDate(2026, 12, 26), QTime(6, 15, 28)};
    QLocale Us{QLocale::English, QLocale::UnitedStates};
    // Must match what FolderStamp makes of Now and Us; changing either of them means changing this
    // text. The "/" at the end lets the tests append a file name directly.
    const QString Info = "Output/Info_12_26_2026_6_15_28_AM/";

    TGenerateResult Run(bool SampleMode) {
        return GenerateInfoBox(Settings, SampleMode, Folder.Path(), Now, Us);
    }
};

// The files are compared byte for byte with the line functions put through the encoder, each file
// with its own TextEncoding. Omega is not in Windows-1252, so the page must carry it as the
// reference &#937;.
TEST_F(Generator, SampleModeWritesSheetScriptAndPage) {
    Settings.HeaderText = QString::fromUtf8("Ω");
    TGenerateResult r = Run(true);
    // Stops the test at once on failure, as the checks below read files from that folder.
    ASSERT_TRUE(r.FolderMade);
    // chopped(1) takes off the final "/", which the returned folder does not have.
    EXPECT_EQ(r.Folder, Folder.File(Info.chopped(1)));
    EXPECT_EQ(Folder.Read(Info + "infostyle.css"),
              EncodeWin1252(JoinLinesCRLF(InfoStyleLines(Settings)), TextEncoding::WebStyle));
    EXPECT_EQ(Folder.Read(Info + "info.js"),
              EncodeWin1252(JoinLinesCRLF(InfoScriptLines()), TextEncoding::WebScript));
    QByteArray page = Folder.Read(Info + "infoboxsample.htm");
    // The page is built from the returned Element, so this also proves that page and result hold
    // the same code.
    EXPECT_EQ(page,
              EncodeWin1252(JoinLinesCRLF(SamplePageLines(r.Element)), TextEncoding::WebPage));
    EXPECT_TRUE(page.contains("infobox('&#937;'")) << page.constData();
    EXPECT_TRUE(r.WriteError.isEmpty());
}

// The script is still written, because the pasted element calls it; the element itself comes back
// in the result.
TEST_F(Generator, ClipboardModeWritesNoPage) {
    TGenerateResult r = Run(false);
    EXPECT_TRUE(Folder.Exists(Info + "info.js"));
    EXPECT_FALSE(Folder.Exists(Info + "infoboxsample.htm"));
    EXPECT_TRUE(r.Element.startsWith("<a href="));
}

// The blank is part of the file name, so trimming Output on the way to the disk would fail here.
TEST_F(Generator, NameWithLeadingBlankIsKept) {
    Settings.Output = " page.htm";
    Run(true);
    EXPECT_TRUE(Folder.Exists(Info + " page.htm"));
}

// A plain file named Output takes the place where the folder would go, so the folder cannot be
// created. The result then has no element code either.
TEST_F(Generator, FolderThatCannotBeMadeWritesNothing) {
    Folder.Write("Output", "a file in the way");
    TGenerateResult r = Run(true);
    EXPECT_FALSE(r.FolderMade);
    EXPECT_TRUE(r.Element.isEmpty());
}

// The folders missing/sub do not exist, so the page cannot be opened for writing. The failure is
// reported with its full path, while FolderMade stays true and the script remains on disk.
TEST_F(Generator, UnwritablePageIsReported) {
    Settings.Output = "missing/sub/page.htm";
    TGenerateResult r = Run(true);
    EXPECT_TRUE(r.FolderMade);
    EXPECT_EQ(r.WriteError, r.Folder + "/missing/sub/page.htm");
    EXPECT_TRUE(Folder.Exists(Info + "info.js"));
}

} // namespace
