/*
 * Checks the settings file from both sides: the exact lines that saving writes, and what loading
 * makes of files written by hand. Round trips in between show that each stored value comes back,
 * including text that looks like the file's own tags. The helpers work in a TempProgramFolder of
 * their own, so no test reads a file left by another.
 */
#include "OptinTestSupport.h"
#include "TempProgramFolder.h"
#include "UOptinConfig.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

namespace {

// The helpers use EXPECT and not ASSERT because the fatal checks of GoogleTest need a function
// that returns void.
QStringList SavedLines(const TOptinSettings& S) {
    TempProgramFolder folder;
    EXPECT_TRUE(SaveConfiguration(folder.File("a.set"), S));
    QStringList lines;
    EXPECT_TRUE(ReadTextLines(folder.File("a.set"), lines));
    EXPECT_TRUE(folder.Read("a.set").endsWith("\r\n"));
    return lines;
}

// S holds the values before loading. The defaults have choice 1 in each group, so a None in the
// result can only come from the load.
TOptinSettings Loaded(const QByteArray& File, TOptinSettings S = TOptinSettings()) {
    TempProgramFolder folder;
    folder.Write("a.set", File);
    EXPECT_TRUE(LoadConfiguration(folder.File("a.set"), S));
    return S;
}

// Each choice has the highest number of its group (6, 3, 4 and 2), so a count constant that is one
// too low would load None and fail the round trip. No memo text ends in a line break, since saving
// would drop it and the comparison would fail.
TOptinSettings Varied() {
    TOptinSettings s;
    FillAllFields(s);
    s.FormHTML = "<form>\r\n<input name='email'>\r\n</form>";
    s.Service = TService::AutoresponderPlus;
    s.Domain = "www.example.com";
    s.OutputPath = "/srv/out";
    s.Width = "300";
    s.Height = "90";
    s.Waiting = "Wait <img src='busybar.gif' />";
    s.MissingName = "Name?";
    s.MissingEmail = "Mail?";
    s.SelectedOk = TAfterSuccess::Image;
    s.TextOk = "Thanks\r\nagain";
    s.URLOverlay = "http://www.example.com/o.htm";
    s.WidthOverlay = "10";
    s.HeightOverlay = "20";
    s.ImageOk = "/pictures/ok.gif";
    s.ErrorMsg = "Down";
    s.SelectedOutput = TOutputKind::WPWidget;
    s.Filename = "f.htm";
    s.WPBlog = "blog";
    s.PostType = TPostType::Normal;
    return s;
}

TEST(OptinConfiguration, DefaultsGiveTheFieldsInOrder) {
    QStringList lines = SavedLines(TOptinSettings());
    // One line for FormHTML, seven for the edits and nineteen for the rest. This holds only while
    // no default text contains a line break.
    ASSERT_EQ(lines.size(), 27);
    EXPECT_EQ(lines[0], "<%%FormHTML%%><!-- Paste Form HTML Here --><%%/FormHTML%%>");
    EXPECT_EQ(lines[1], "<%%Edit1%%><%%/Edit1%%>");
    EXPECT_EQ(lines[8], "<%%SelectedTemplate%%>1<%%/SelectedTemplate%%>");
    EXPECT_EQ(lines[16], "<%%SelectedOk%%>1<%%/SelectedOk%%>");
    EXPECT_EQ(lines[23], "<%%SelectedOutput%%>1<%%/SelectedOutput%%>");
    EXPECT_EQ(lines[26], "<%%PostType%%>1<%%/PostType%%>");
}

TEST(OptinConfiguration, RoundTripKeepsEveryStoredValue) {
    TempProgramFolder folder;
    TOptinSettings s = Varied();
    ASSERT_TRUE(SaveConfiguration(folder.File("a.set"), s));
    TOptinSettings back;
    // Set to values other than the defaults, so that the comparison also shows that loading leaves
    // these two alone.
    back.UseTemplate = false;
    back.FormName = "Other";
    ASSERT_TRUE(LoadConfiguration(folder.File("a.set"), back));
    s.UseTemplate = false; // neither is stored
    s.FormName = "Other";
    EXPECT_EQ(back, s);
}

TEST(OptinConfiguration, MemoLosesOnlyItsFinalLineBreak) {
    TOptinSettings s;
    s.TextOk = "one\r\ntwo\r\n";
    QStringList lines = SavedLines(s);
    // The break inside the text splits the field over two lines of the file; the one at its end is
    // gone, so the closing tag follows "two" directly.
    EXPECT_EQ(lines[17], "<%%TextOk%%>one");
    EXPECT_EQ(lines[18], "two<%%/TextOk%%>");
}

TEST(OptinConfiguration, UnselectedGroupsWriteZeroAndReadBackAsNone) {
    TOptinSettings s;
    s.Service = TService::None;
    s.SelectedOk = TAfterSuccess::None;
    s.SelectedOutput = TOutputKind::None;
    s.PostType = TPostType::None;
    TempProgramFolder folder;
    ASSERT_TRUE(SaveConfiguration(folder.File("a.set"), s));
    // Starts with every group selected, so a load that skipped the zeros would show up in the
    // comparison.
    TOptinSettings back;
    ASSERT_TRUE(LoadConfiguration(folder.File("a.set"), back));
    EXPECT_EQ(back, s);
}

class TypedText : public testing::TestWithParam<const char*> {};

// Whatever the user types or pastes comes back: letters the code page lacks, and
// text that would read as a tag or as one of the file's character references.
TEST_P(TypedText, ComesBackAsTyped) {
    const QString value = QString::fromUtf8(GetParam());
    TOptinSettings s;
    s.FormHTML = "<form title='" + value + "'>\r\n" + value + "\r\n</form>";
    s.Edit[0] = value;
    s.TextOk = value;
    s.WPBlog = value;
    TempProgramFolder folder;
    ASSERT_TRUE(SaveConfiguration(folder.File("a.set"), s));
    TOptinSettings back;
    ASSERT_TRUE(LoadConfiguration(folder.File("a.set"), back));
    EXPECT_EQ(back.FormHTML, s.FormHTML);
    EXPECT_EQ(back.Edit[0], value);
    EXPECT_EQ(back.TextOk, value);
    EXPECT_EQ(back.WPBlog, value);
    // One of the values holds a closing Edit1 tag and an opening Edit2 tag. Written unescaped, it
    // would end the first field early and could spill into the second.
    EXPECT_EQ(back.Edit[1], s.Edit[1]);
}

// The last value must come back as typed: "&#1055;" stays seven characters and does not turn into
// the letter it refers to.
INSTANTIATE_TEST_SUITE_P(Values, TypedText,
                         testing::Values("Подписаться на рассылку", "日本語 😀", "Café €5",
                                         "a<%%/Edit1%%>b<%%Edit2%%>c", "&#1055; &#60; &amp;"));

struct ReadCase {
    const char* Name;
    QByteArray File;
    std::function<void(const TOptinSettings&)> Check;
};

class ForwardReading : public testing::TestWithParam<ReadCase> {};

TEST_P(ForwardReading, FindsFieldsOnlyInWrittenOrder) {
    GetParam().Check(Loaded(GetParam().File));
}

// The last argument names each test after its case, so the names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, ForwardReading,
    testing::Values(
        ReadCase{"LowerCaseTags",
                 "<%%edit1%%>a<%%/edit1%%>\r\n<%%selectedtemplate%%>3<%%/selectedtemplate%%>\r\n",
                 [](const TOptinSettings& S) {
                     EXPECT_EQ(S.Edit[0], "a");
                     EXPECT_EQ(S.Service, TService::GetResponse);
                 }},
        ReadCase{"MissingEdit3",
                 "<%%Edit2%%>b<%%/Edit2%%>\r\n<%%Edit4%%>d<%%/Edit4%%>\r\n"
                 "<%%Domain%%>x.com<%%/Domain%%>\r\n",
                 [](const TOptinSettings& S) {
                     EXPECT_EQ(S.Edit[1], "b");
                     // The search for Edit3 finds nothing and does not move on, so Edit4 and
                     // Domain are still found.
                     EXPECT_EQ(S.Edit[2], "");
                     EXPECT_EQ(S.Edit[3], "d");
                     EXPECT_EQ(S.Domain, "x.com");
                 }},
        ReadCase{"FieldBeforeThePreviousOneIsNotFound",
                 "<%%Domain%%>x.com<%%/Domain%%>\r\n<%%Edit1%%>a<%%/Edit1%%>\r\n",
                 [](const TOptinSettings& S) {
                     EXPECT_EQ(S.Edit[0], "a");
                     // Edit1 is read first and lies behind Domain in the file, so the later search
                     // for Domain starts past it.
                     EXPECT_EQ(S.Domain, "");
                 }},
        ReadCase{"OutOfRangeChoices",
                 "<%%SelectedTemplate%%>7<%%/SelectedTemplate%%>\r\n"
                 "<%%SelectedOk%%>4<%%/SelectedOk%%>\r\n"
                 "<%%SelectedOutput%%> 1<%%/SelectedOutput%%>\r\n",
                 [](const TOptinSettings& S) {
                     // 7 and 4 are one above their groups' counts, " 1" is not exactly the digit,
                     // and PostType has no field at all.
                     EXPECT_EQ(S.Service, TService::None);
                     EXPECT_EQ(S.SelectedOk, TAfterSuccess::None);
                     EXPECT_EQ(S.SelectedOutput, TOutputKind::None);
                     EXPECT_EQ(S.PostType, TPostType::None);
                 }},
        ReadCase{
            "ThreeLineForm", "<%%FormHTML%%><form>\r\n<input>\r\n</form><%%/FormHTML%%>\r\n",
            [](const TOptinSettings& S) { EXPECT_EQ(S.FormHTML, "<form>\r\n<input>\r\n</form>"); }},
        ReadCase{"LfLineBreaks", "<%%FormHTML%%>a\nb<%%/FormHTML%%>\n",
                 [](const TOptinSettings& S) { EXPECT_EQ(S.FormHTML, "a\r\nb"); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(OptinConfiguration, MissingFileLoadsNothing) {
    TempProgramFolder folder;
    TOptinSettings s = Varied();
    EXPECT_FALSE(LoadConfiguration(folder.File("none.set"), s));
    EXPECT_EQ(s, Varied());
}

} // namespace
