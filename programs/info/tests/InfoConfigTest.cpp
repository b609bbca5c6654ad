/*
 * Checks the settings file by way of real files: the exact bytes of a save, round trips, and
 * hand-written text with odd, missing or bad values. Designed() supplies recognisable settings and
 * ExpectSame compares the fields the file holds. The two parameterised suites also load over
 * Designed(), so a value the load left alone can be told from one it reset.
 */
#include "TempProgramFolder.h"
#include "UInfoConfig.h"

#include <gtest/gtest.h>

namespace {

// Every saved field away from its default.
TInfoBoxSettings Designed() {
    TInfoBoxSettings s;
    s.Border = 7;
    s.BrdColor = 0x0000FF;
    // The last three values are Bold, Underline and Italic. The header has the first and third,
    // the body only the second, so swapped H and B flags would be noticed.
    s.Header = {0x112233, 0x445566, "DejaVu Serif", 20, true, false, true};
    s.Body = {0x778899, 0xAABBCC, "DejaVu Sans", 14, false, true, false};
    s.Target = TTarget::Layer;
    s.LinkText = "text";
    s.LinkURL = "http://x.example/";
    s.Image = "/pics/x.gif";
    s.HeaderText = "Tom's <b>";
    // Has no break at the end, because saving would drop it and the round trip would not compare
    // equal.
    s.BodyText = "one\ntwo\nthree";
    s.OutputFormat = TOutputFormat::Clipboard;
    s.Output = "out.htm";
    return s;
}

// Leaves out Width and BoldText, which the file does not hold.
void ExpectSame(const TInfoBoxSettings& a, const TInfoBoxSettings& b) {
    EXPECT_EQ(a.Border, b.Border);
    EXPECT_EQ(a.BrdColor, b.BrdColor);
    // Pairs of pointers let the header and the body go through the same checks without copying the
    // styles.
    for (auto [x, y] : {std::pair{&a.Header, &b.Header}, std::pair{&a.Body, &b.Body}}) {
        EXPECT_EQ(x->BgColor, y->BgColor);
        EXPECT_EQ(x->Color, y->Color);
        EXPECT_EQ(x->FontName, y->FontName);
        EXPECT_EQ(x->FontSize, y->FontSize);
        EXPECT_EQ(x->Bold, y->Bold);
        EXPECT_EQ(x->Underline, y->Underline);
        EXPECT_EQ(x->Italic, y->Italic);
    }
    EXPECT_EQ(a.Target, b.Target);
    EXPECT_EQ(a.LinkText, b.LinkText);
    EXPECT_EQ(a.LinkURL, b.LinkURL);
    EXPECT_EQ(a.Image, b.Image);
    EXPECT_EQ(a.HeaderText, b.HeaderText);
    EXPECT_EQ(a.BodyText, b.BodyText);
    EXPECT_EQ(a.OutputFormat, b.OutputFormat);
    EXPECT_EQ(a.Output, b.Output);
}

// Folder must be declared before File: members are initialised in the order of declaration, and
// File's initialiser uses Folder.
class InfoConfig : public testing::Test {
  protected:
    TempProgramFolder Folder;
    QString File = Folder.File("box.set");
};

// Typed text that the code page lacks, or that reads as a tag, comes back whole.
TEST_F(InfoConfig, TypedTextComesBackWhole) {
    TInfoBoxSettings s = Designed();
    // Windows-1252 has the accented e but not omega, so both kinds of character are covered.
    s.LinkText = QString::fromUtf8("Caf\u00e9 \u03a9");
    // Unless the save protects it, this closing tag would end the value after "Save ".
    s.HeaderText = "Save <%%/HeaderText%%> now";
    // OutputFormat is the field read right after the body, so a tag taken literally could turn the
    // saved choice 2 into 1. The typed &#60; must come back as those five characters, not as "<".
    s.BodyText = "<%%OutputFormat%%>1<%%/OutputFormat%%>\n&#60;";
    ASSERT_TRUE(SaveConfiguration(File, s));
    TInfoBoxSettings loaded;
    ASSERT_TRUE(LoadConfiguration(File, loaded));
    ExpectSame(loaded, s);
}

// Fixes names, order and line ends, since files already saved depend on them. Colours are written
// red first, 0x112233 as #332211, and true as -1. The LF breaks of the body appear as CRLF, and
// the last field also ends in CRLF.
TEST_F(InfoConfig, WritesTheFieldsInOrder) {
    ASSERT_TRUE(SaveConfiguration(File, Designed()));
    EXPECT_EQ(Folder.Read("box.set"), "<%%Border%%>7<%%/Border%%>\r\n"
                                      "<%%BorderColor%%>#FF0000<%%/BorderColor%%>\r\n"
                                      "<%%HBgColor%%>#332211<%%/HBgColor%%>\r\n"
                                      "<%%HColor%%>#665544<%%/HColor%%>\r\n"
                                      "<%%HName%%>DejaVu Serif<%%/HName%%>\r\n"
                                      "<%%HSize%%>20<%%/HSize%%>\r\n"
                                      "<%%HUnderline%%>0<%%/HUnderline%%>\r\n"
                                      "<%%HItalic%%>-1<%%/HItalic%%>\r\n"
                                      "<%%HBold%%>-1<%%/HBold%%>\r\n"
                                      "<%%BBgColor%%>#998877<%%/BBgColor%%>\r\n"
                                      "<%%BColor%%>#CCBBAA<%%/BColor%%>\r\n"
                                      "<%%BName%%>DejaVu Sans<%%/BName%%>\r\n"
                                      "<%%BSize%%>14<%%/BSize%%>\r\n"
                                      "<%%BUnderline%%>-1<%%/BUnderline%%>\r\n"
                                      "<%%BItalic%%>0<%%/BItalic%%>\r\n"
                                      "<%%BBold%%>0<%%/BBold%%>\r\n"
                                      "<%%Target%%>4<%%/Target%%>\r\n"
                                      "<%%LinkText%%>text<%%/LinkText%%>\r\n"
                                      "<%%LinkURL%%>http://x.example/<%%/LinkURL%%>\r\n"
                                      "<%%Image%%>/pics/x.gif<%%/Image%%>\r\n"
                                      "<%%HeaderText%%>Tom's <b><%%/HeaderText%%>\r\n"
                                      "<%%BodyText%%>one\r\ntwo\r\nthree<%%/BodyText%%>\r\n"
                                      "<%%OutputFormat%%>2<%%/OutputFormat%%>\r\n"
                                      "<%%Output%%>out.htm<%%/Output%%>\r\n");
}

// Width and BoldText are given values before the load to show that it does not reset them to their
// defaults.
TEST_F(InfoConfig, RoundTripRestoresEverySavedField) {
    TInfoBoxSettings saved = Designed();
    ASSERT_TRUE(SaveConfiguration(File, saved));
    TInfoBoxSettings loaded;
    loaded.Width = 300;
    loaded.BoldText = "kept";
    ASSERT_TRUE(LoadConfiguration(File, loaded));
    ExpectSame(saved, loaded);
    EXPECT_EQ(loaded.Width, 300);
    EXPECT_EQ(loaded.BoldText, "kept");
}

// BoxBodyText drops one final break on saving, so "a\nb\n" returns without it while the inner
// break stays.
TEST_F(InfoConfig, FinalLineBreakOfTheBodyIsNotKept) {
    TInfoBoxSettings saved;
    saved.BodyText = "a\nb\n";
    ASSERT_TRUE(SaveConfiguration(File, saved));
    TInfoBoxSettings loaded;
    LoadConfiguration(File, loaded);
    EXPECT_EQ(loaded.BodyText, "a\nb");
}

// A second, fresh Designed() is the yardstick, so a field changed before the load gave up would
// show.
TEST_F(InfoConfig, MissingFileIsNotLoaded) {
    TInfoBoxSettings s = Designed();
    EXPECT_FALSE(LoadConfiguration(Folder.File("none.set"), s));
    ExpectSame(s, Designed());
}

// Text is the whole content of the file; Check holds the assertions on the loaded settings.
struct ValueCase {
    const char* Name;
    QByteArray Text;
    std::function<void(const TInfoBoxSettings&)> Check;
};

void PrintTo(const ValueCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// WithParamInterface adds the parameter to the InfoConfig fixture. TestWithParam would bring in
// testing::Test a second time.
class InfoConfigValue : public InfoConfig, public testing::WithParamInterface<ValueCase> {};

TEST_P(InfoConfigValue, IsReadAsTheControlWould) {
    Folder.Write("box.set", GetParam().Text);
    TInfoBoxSettings s = Designed();
    ASSERT_TRUE(LoadConfiguration(File, s));
    GetParam().Check(s);
}

// The least a file needs to load: the nine integer and boolean fields, in reading order, because
// an empty value for one of them throws. Colours, texts and choices may be missing.
const QByteArray Numbers = "<%%Border%%>1<%%/Border%%><%%HSize%%>11<%%/HSize%%>"
                           "<%%HUnderline%%>0<%%/HUnderline%%><%%HItalic%%>0<%%/HItalic%%>"
                           "<%%HBold%%>0<%%/HBold%%><%%BSize%%>11<%%/BSize%%>"
                           "<%%BUnderline%%>0<%%/BUnderline%%><%%BItalic%%>0<%%/BItalic%%>"
                           "<%%BBold%%>0<%%/BBold%%>";

// Each case edits its own copy, as replace works in place. The pattern ">1<" matches the border
// alone, since the font sizes are 11 and the flags 0. Border 25 is clamped to 10 and font size 5
// to 9.
INSTANTIATE_TEST_SUITE_P(
    Values, InfoConfigValue,
    testing::Values(
        ValueCase{"ClampedHigh", QByteArray(Numbers).replace(">1<", ">25<"),
                  [](auto& s) { EXPECT_EQ(s.Border, 10); }},
        ValueCase{"ClampedLow", QByteArray(Numbers).replace(">11<%%/HSize", ">5<%%/HSize"),
                  [](auto& s) { EXPECT_EQ(s.Header.FontSize, 9); }},
        ValueCase{
            "LowerCaseTags",
            QByteArray(Numbers).replace("<%%Border%%>1<%%/Border%%>", "<%%border%%>4<%%/BORDER%%>"),
            [](auto& s) { EXPECT_EQ(s.Border, 4); }},
        ValueCase{"BooleanWords",
                  QByteArray(Numbers)
                      .replace("<%%HBold%%>0", "<%%HBold%%>tRuE")
                      .replace("<%%BItalic%%>0", "<%%BItalic%%>7"),
                  [](auto& s) {
                      EXPECT_TRUE(s.Header.Bold);
                      EXPECT_TRUE(s.Body.Italic);
                      EXPECT_FALSE(s.Body.Underline);
                  }},
        ValueCase{"MissingColourIsBlack", Numbers,
                  [](auto& s) {
                      // Designed() had other colours here, so the zeros come from the load: a
                      // missing colour counts as black and does not throw.
                      EXPECT_EQ(s.BrdColor, 0u);
                      EXPECT_EQ(s.Body.BgColor, 0u);
                  }},
        ValueCase{"MissingTextsEmptyAndChoicesKept", Numbers,
                  [](auto& s) {
                      // A missing text overwrites the old one with an empty string, whereas a
                      // missing choice keeps its old value.
                      EXPECT_EQ(s.Header.FontName, "");
                      EXPECT_EQ(s.Output, "");
                      EXPECT_EQ(s.Target, TTarget::Layer);
                      EXPECT_EQ(s.OutputFormat, TOutputFormat::Clipboard);
                  }},
        ValueCase{"UnknownChoicesKept",
                  Numbers + "<%%Target%%>5<%%/Target%%><%%OutputFormat%%>0<%%/OutputFormat%%>",
                  [](auto& s) {
                      // 5 and 0 lie just outside the accepted ranges, 1 to 4 for Target and 1 to 2
                      // for OutputFormat.
                      EXPECT_EQ(s.Target, TTarget::Layer);
                      EXPECT_EQ(s.OutputFormat, TOutputFormat::Clipboard);
                  }},
        ValueCase{"ChoicesRead",
                  Numbers + "<%%Target%%>2<%%/Target%%><%%OutputFormat%%>1<%%/OutputFormat%%>",
                  [](auto& s) {
                      EXPECT_EQ(s.Target, TTarget::Image);
                      EXPECT_EQ(s.OutputFormat, TOutputFormat::SaveWeb);
                  }},
        // Read forward: a field written before the last one read is not found.
        ValueCase{"FieldOutOfOrderIsMissing",
                  "<%%Output%%>early.htm<%%/Output%%>" + Numbers +
                      "<%%LinkText%%>late<%%/LinkText%%>",
                  [](auto& s) {
                      // Reading Border has already moved past the early Output field, so the later
                      // search for it finds nothing. LinkText stands after the numbers and is
                      // still found.
                      EXPECT_EQ(s.Output, "");
                      EXPECT_EQ(s.LinkText, "late");
                  }},
        ValueCase{"ValueHoldingItsClosingTagIsCut",
                  Numbers + "<%%HeaderText%%>a<%%/HeaderText%%>b<%%/HeaderText%%>",
                  [](auto& s) { EXPECT_EQ(s.HeaderText, "a"); }}),
    [](const auto& info) { return info.param.Name; });

struct FailureCase {
    const char* Name;
    QByteArray Text;
    int BorderAfter; // the fields before the failure keep their loaded values
};

void PrintTo(const FailureCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class InfoConfigFailure : public InfoConfig, public testing::WithParamInterface<FailureCase> {};

// Runs over Designed(), whose border is 7, so BorderAfter tells whether the load got past the
// first field. The font size is 20 either way, and Output, read last, must not have been reached.
TEST_P(InfoConfigFailure, StopsAtTheBadField) {
    Folder.Write("box.set", GetParam().Text);
    TInfoBoxSettings s = Designed();
    EXPECT_THROW(LoadConfiguration(File, s), EConvertError);
    EXPECT_EQ(s.Border, GetParam().BorderAfter);
    EXPECT_EQ(s.Header.FontSize, 20);
    EXPECT_EQ(s.Output, "out.htm");
}

// NoBorder fails on the very first field, so its Output is not loaded although the file has it.
// BadColour has stored the border 3 before G, which is no hex digit, stops it. BadBoolean gets
// through the missing colours and the header size, then fails because "yes" is neither a number
// nor one of the two words.
INSTANTIATE_TEST_SUITE_P(
    Failures, InfoConfigFailure,
    testing::Values(FailureCase{"NoBorder", "<%%Output%%>x<%%/Output%%>", 7},
                    FailureCase{"BorderNotANumber", "<%%Border%%>wide<%%/Border%%>", 7},
                    FailureCase{"BadColour",
                                "<%%Border%%>3<%%/Border%%><%%BorderColor%%>#GG0000"
                                "<%%/BorderColor%%>",
                                3},
                    FailureCase{"BadBoolean",
                                "<%%Border%%>2<%%/Border%%><%%HSize%%>20<%%/HSize%%>"
                                "<%%HUnderline%%>yes<%%/HUnderline%%>",
                                2}),
    [](const auto& info) { return info.param.Name; });

} // namespace
