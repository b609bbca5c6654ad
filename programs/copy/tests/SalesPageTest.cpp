/*
 * Checks how a sales page is made from a template and a filled or empty TSalesPage. Small cases go
 * through Generate, which stores the template text in a temporary folder, runs GenerateSalesPage
 * on it and hands back the page text, so expected strings end in the CRLF the generator puts after
 * the last line. The golden test also writes the page and reads it back from disk. Picture tests
 * look at the folder of page.Filename as well, because generating a page can copy files there. The
 * remaining tests call the helpers for line breaks, editor HTML, settings and the template list
 * directly.
 */
#include "CopyTestSupport.h"
#include "TempProgramFolder.h"
#include "USalesPage.h"
#include "UUtils.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// The folder lasts just for this call, so tests that look at files afterwards keep folders of
// their own and point page.Filename into them.
QString Generate(const TSalesPage& Page, const QString& Template) {
    TempProgramFolder folder;
    folder.Write("t.tem", Template.toUtf8());
    return GenerateSalesPage(Page, folder.File("t.tem"));
}
} // namespace

// One CRLF at the very end is dropped first, then the remaining ones become $$. So "one\r\n\r\n"
// loses its last break and gives "one$$", while a $$ already in the text is not taken for a
// trailing break and stays. A bare \n is not a record break and passes through.
TEST(EncodeLineBreaks, PacksAsTheRecordsNeed) {
    const struct {
        QString In, Out;
    } cases[] = {
        {"", ""},
        {"one\r\n", "one"},
        {"one\r\n\r\n", "one$$"},
        {"one\r\ntwo", "one$$two"},
        {"$$", "$$"},
        {"one\ntwo", "one\ntwo"},
        {"\r\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeLineBreaks(c.In), c.Out) << c.In.toStdString();
}

TEST(SalesPage, FilledWizardGivesTheGoldenPage) {
    TempProgramFolder folder;
    TSalesPage page = FilledSalesPage();
    // Set before generating, since pictures are copied beside this file.
    page.Filename = folder.File("page.html");
    QString text = GenerateSalesPage(page, FixtureFile("every-placeholder.tem"));
    ASSERT_TRUE(WriteSalesPage(page.Filename, text));
    QFile file(FixtureFile("every-placeholder.golden.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing the file on disk with the golden page covers WriteSalesPage too: a line ending or
    // letter changed while writing would fail here even if the text in memory was right.
    EXPECT_EQ(folder.Read("page.html").toStdString(), file.readAll().toStdString());
    EXPECT_FALSE(text.contains("%%"));
}

// A lone LF becomes CRLF, and a last line without a break gets one, so two lines joined by one \n
// come out with two CRLFs.
TEST(SalesPage, TemplateWithoutPlaceholdersOnlyGetsCRLF) {
    EXPECT_EQ(Generate(TSalesPage(), "<p>a</p>\n<p>b</p>"), "<p>a</p>\r\n<p>b</p>\r\n");
}

// A template that cannot be read gives an empty string, which is what a caller has to test for
// before writing the page.
TEST(SalesPage, MissingTemplateGivesNothing) {
    EXPECT_EQ(GenerateSalesPage(FilledSalesPage(), "/nonexistent/x.tem"), "");
}

TEST(SalesPage, EmptyWizardRemovesEveryPlaceholder) {
    TSalesPage page;
    // An editor left blank still holds a whole document with &nbsp; in its body. That has to count
    // as empty, or the "P.S.-" label would appear with nothing behind it.
    page.Editor1 = EditorDocument("&nbsp;");
    page.Editor11 = EditorDocument("&nbsp;");
    QFile file(FixtureFile("every-placeholder.tem"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = Generate(page, QString::fromUtf8(file.readAll()));
    EXPECT_FALSE(text.contains("%%")) << text.toStdString();
    EXPECT_FALSE(text.contains("P.S.-"));
    EXPECT_FALSE(text.contains("<img"));
    // Even with nothing filled in, a colour must come out as a complete value, here white.
    EXPECT_TRUE(text.contains("bgcolor=\"#FFFFFF\""));
}

// One row for both list suites. Expected is the block alone; the tests add the final CRLF and any
// text around it.
struct ListCase {
    const char* Name;
    QStringList Records;
    QString Expected;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// ListCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const ListCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class FeatureBlock : public ::testing::TestWithParam<ListCase> {};

TEST_P(FeatureBlock, ListsEveryFeatureInOrder) {
    TSalesPage page;
    page.Features = GetParam().Records;
    // Colours hold red in the lowest byte, so 0x0000FF comes out as #FF0000 and 0xD9FFFF as
    // #FFFFD9. The first two flags give bold and underline, the third italic.
    page.FeatureStyle = {0x0000FF, 0xD9FFFF, "Arial", 13, true, true, false};
    EXPECT_EQ(Generate(page, "%%FEATURES%%"), GetParam().Expected + "\r\n");
}

// Head and tail frame the list once, while FeatureFont opens every item. With no records the frame
// is left out too.
const QString FeatureHead =
    "<center><table border=0 cellpadding=0 cellspacing=0 style=\"border-collapse: collapse\" "
    "bordercolor=#111111 width=\"90%\" bgcolor=\"#FFFFD9\"><tr><td width=90%><ul>";
const QString FeatureTail = "</ul></td></tr></table></center>";
// The two blanks after "text-decoration:" belong to the expected output; the comparison is exact.
const QString FeatureFont =
    "<li><p><font face=\"Arial\" style=\"font-size: 13px; font-style: normal; font-weight: "
    "bold; text-decoration:  underline;\" color=\"#FF0000\">";

// Fields of a record stand between ^ signs and $$ marks a line break inside one. "^Fast^Ready
// in$$a minute^" therefore reads "Fast - Ready in<br>a minute". An empty second field, as in
// "^C^^", keeps the dash: "C - ".
INSTANTIATE_TEST_SUITE_P(
    Lists, FeatureBlock,
    ::testing::Values(ListCase{"none", {}, ""},
                      ListCase{"one",
                               {"^Fast^Ready in$$a minute^"},
                               FeatureHead + FeatureFont +
                                   "Fast - Ready in<br>a minute</font></p></li>" + FeatureTail},
                      ListCase{"several",
                               {"^A^x^", "^B^y^", "^C^^"},
                               FeatureHead + FeatureFont + "A - x</font></p></li>" + FeatureFont +
                                   "B - y</font></p></li>" + FeatureFont + "C - </font></p></li>" +
                                   FeatureTail}),
    [](const auto& Info) { return std::string(Info.param.Name); });

class TestimonialBlock : public ::testing::TestWithParam<ListCase> {};

TEST_P(TestimonialBlock, ListsEveryTestimonialInOrder) {
    TSalesPage page;
    page.Testimonials = GetParam().Records;
    page.TestimonialStyle = {0x000000, 0xFFFFFF, "Georgia", 12, false, false, true};
    // The brackets show that an empty list leaves nothing at all between them, not even a break.
    EXPECT_EQ(Generate(page, "[%%TESTIMONIALS%%]"), "[" + GetParam().Expected + "]\r\n");
}

// Builds the expected block from values that are already escaped. Web goes in twice, as link
// address and as link text, so a caller passes "&quot;" where the record has a quote.
QString Testimonial(const QString& Body, const QString& Name, const QString& Web) {
    return "<center><table border=1 cellpadding=5 cellspacing=0 style=\"border-collapse: "
           "collapse\" bordercolor=#111111 width=\"90%\" bgcolor=\"#FFFFFF\"><tr><td "
           "width=90%><font face=\"Georgia\" style=\"font-size: 12px; font-style: italic; "
           "font-weight: normal; text-decoration:  normal;\" color=\"#000000\">" +
           Body + "<br><br><b>" + Name + " <a target=\"_blank\" href=\"" + Web + "\">" + Web +
           "</a></b></font></td></tr></table></center><br>";
}

// The record order is name, website, text, but the page shows the text first and the name and link
// below it.
INSTANTIATE_TEST_SUITE_P(Lists, TestimonialBlock,
                         ::testing::Values(ListCase{"none", {}, ""},
                                           ListCase{
                                               "one",
                                               {"^Ann^a.example^Great$$stuff^"},
                                               Testimonial("Great<br>stuff", "Ann", "a.example")},
                                           ListCase{"several",
                                                    {"^Ann^a.example^One^", "^Bob^b.example^Two^"},
                                                    Testimonial("One", "Ann", "a.example") +
                                                        Testimonial("Two", "Bob", "b.example")},
                                           ListCase{"quote in website",
                                                    {"^Eve^e.example/\"x^Hi^"},
                                                    Testimonial("Hi", "Eve", "e.example/&quot;x")}),
                         [](const auto& Info) {
                             // GoogleTest accepts just letters, digits and underscores in a case
                             // name, so "quote in website" becomes "quote_in_website". The feature
                             // names have no blanks and need no such step.
                             std::string name = Info.param.Name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Placeholders are replaced one after another over the whole text, so one inside a value is filled
// only if its step is still to come. The title brings in %%FULLNAME%%, which is filled later with
// "Joe %%PAGETITLE%%"; the title step is past by then, so that one stays. %%FEATURES%% and
// %%HEADERPICTURE%% come after the attention text and vanish as empty, while %%ORDERHEADLINE%% has
// had its turn. Moving a step changes pages whose texts hold placeholders.
TEST(SalesPage, PlaceholdersInsideValuesFollowTheOrderOfSteps) {
    TSalesPage page;
    page.PageTitle = "%%FULLNAME%% says";
    page.FullName = "Joe %%PAGETITLE%%";
    page.PaypalCode = "id=%%AFFILIATEID%%";
    page.PaypalEmail = "joe@example.com";
    page.Attention = "%%FEATURES%% and %%HEADERPICTURE%% and %%ORDERHEADLINE%%";
    EXPECT_EQ(Generate(page, "%%PAGETITLE%%|%%PAYPALCODE%%|%%ATTENTION%%"),
              "Joe %%PAGETITLE%% says|id=joe@example.com| and  and %%ORDERHEADLINE%%\r\n");
}

// Label and value come as one piece, and the date also brings a <br> of its own. In the editor
// text the line break is removed and the pair of blanks goes as well, hence "Hurryupnow".
TEST(SalesPage, SectionsAndLabelledTexts) {
    TSalesPage page;
    page.FullName = "Joe";
    page.CurrentDate = "today";
    page.Editor11 = EditorDocument("Hurry  up\r\nnow");
    EXPECT_EQ(Generate(page, "%%FROMFULLNAME%%|%%CURRENTDATE%%|%%PS%%"),
              "<font face=Arial size=2><b>From: </b>Joe</font>|<font face=Arial "
              "size=2><b>Current Date: </b>today</font><br>|<b>P.S.- </b>Hurryupnow\r\n");
}

// The order button depends on DirectLink and the ClickBank button on ClickBankName. Product and
// description alone give neither; the account alone gives a button whose two empty parts leave
// "acc//".
TEST(SalesPage, OrderButtonsOnlyWithTheirKeyField) {
    TSalesPage page;
    page.ProductName = "p";
    page.Description = "d";
    EXPECT_EQ(Generate(page, "[%%ORDERCODE%%][%%CLICKBANKCODE%%]"), "[][]\r\n");
    page.ClickBankName = "acc";
    page.ProductName.clear();
    page.Description.clear();
    EXPECT_TRUE(Generate(page, "%%CLICKBANKCODE%%")
                    .contains("document.location='https://www.clickbank.net/sell.cgi?acc//'"));
}

// The address sits in a JavaScript string inside an HTML attribute, so it passes two layers. In
// the direct link the apostrophe gets a backslash for the script and the quote becomes &quot; for
// the attribute, while the blank stays.
TEST(SalesPage, OrderAddressesSurviveBlanksQuotesAndApostrophes) {
    TSalesPage page;
    page.DirectLink = "https://shop.example/it's \"here\"";
    page.ClickBankName = "jo's";
    page.ProductName = "a b";
    page.Description = "Don't \"wait\"";
    QString text = Generate(page, "%%ORDERCODE%%%%CLICKBANKCODE%%");
    EXPECT_TRUE(text.contains(
        "onclick=\"document.location='https://shop.example/it\\'s &quot;here&quot;'\""));
    // The ClickBank parts are percent-encoded instead: apostrophe %27, blank %20, quote %22. The
    // closing '" in the expected text shows that string and attribute end right after the
    // description.
    EXPECT_TRUE(text.contains("sell.cgi?jo%27s/a%20b/Don%27t%20%22wait%22'\""));
}

// The base comes from the ini file in the program folder, so the folder object must exist while it
// is read. The slash at the end of the setting is dropped.
TEST(SalesPage, ClickBankBaseIsASetting) {
    TempProgramFolder folder;
    folder.Write("tovik.ini", "[Settings]\r\nClickBankOrderBase=http://127.0.0.1:9/\r\n");
    EXPECT_EQ(ClickBankOrderBase(), "http://127.0.0.1:9");
}

// A picture file is copied under its own name, and only the address in the page is encoded: "head
// er.png" on disk, "head%20er.png" in src. A web address is used as typed and copies nothing.
TEST(SalesPage, PicturesCopiedBesideThePageOrUsedAsTyped) {
    TempProgramFolder source;
    TempProgramFolder output;
    source.Write("head er.png", "H");
    source.Write("foot.png", "F");
    TSalesPage page;
    page.Filename = output.File("out.html");
    page.HeaderPicture = source.File("head er.png");
    page.CoverPicture = "https://example.com/c.png";
    page.FooterPicture = source.File("foot.png");
    EXPECT_EQ(Generate(page, "%%HEADERPICTURE%%|%%ECOVERPICTURE%%|%%FOOTERPICTURE%%"),
              "<img border=0 src=\"head%20er.png\"><br><br>|<img border=0 "
              "src=\"https://example.com/c.png\">|<img border=0 src=\"foot.png\">\r\n");
    EXPECT_EQ(output.Read("head er.png"), "H");
    EXPECT_EQ(output.Read("foot.png"), "F");
}

// A footer that was not copied gets two <br> after it, while the copied one in the test above gets
// none. The header has them in both cases.
TEST(SalesPage, FooterAddressAndMissingFileKeepTheirBreaks) {
    TSalesPage page;
    page.FooterPicture = "/nonexistent/f.png";
    page.HeaderPicture = "h.png";
    EXPECT_EQ(Generate(page, "%%HEADERPICTURE%%|%%FOOTERPICTURE%%"),
              "<img border=0 src=\"h.png\"><br><br>|<img border=0 "
              "src=\"/nonexistent/f.png\"><br><br>\r\n");
}

// Source and target are the same file here. QFile::copy does not overwrite, so clearing the target
// before copying would destroy the user's picture.
TEST(SalesPage, PictureAlreadyInTheOutputFolderIsKept) {
    TempProgramFolder output;
    output.Write("cover.jpg", "JPEG");
    TSalesPage page;
    page.Filename = output.File("out.html");
    page.CoverPicture = output.File("cover.jpg");
    Generate(page, "%%ECOVERPICTURE%%");
    EXPECT_EQ(output.Read("cover.jpg"), "JPEG");
}

// Line breaks are removed without a blank in their place, and blanks go in pairs: three leave one,
// two leave none. EditorSection then turns a lone &nbsp; into an empty text, but keeps it when
// other text follows.
TEST(CleanEditorHtml, StripsTheWrapperAndJoinsLines) {
    EXPECT_EQ(CleanEditorHtml(EditorDocument("one\r\ntwo   three")), "onetwo three");
    EXPECT_EQ(EditorSection(EditorDocument("&nbsp;")), "");
    EXPECT_EQ(EditorSection(EditorDocument("&nbsp;x")), "&nbsp;x");
}

TEST(TemplateList, NamesSortedAndFoundWhateverTheirCase) {
    TempProgramFolder folder;
    QDir().mkpath(folder.File("Templates"));
    for (const char* name : {"b.tem", "a.tem", "my.template.tem", "notes.txt", "a.jpg"})
        folder.Write(QString("Templates/") + name, "x");
    const QString dir = folder.File("Templates");
    QList<TTemplateEntry> entries = ListTemplates(dir);
    QStringList names;
    for (const TTemplateEntry& entry : entries)
        names.append(entry.Name);
    // Every ".tem" is cut from the file name, not just the ending, and the first letter is raised:
    // "my.template.tem" gives "Myplate". The entry's File keeps the real path, so the name need
    // not be turned back.
    EXPECT_EQ(names, QStringList({"A", "B", "Myplate"}));
    EXPECT_EQ(entries[0].File, folder.File("Templates/a.tem"));
    EXPECT_EQ(entries[2].File, folder.File("Templates/my.template.tem"));
    // The shown name "A" has to lead back to "a.tem" also where file names are case-sensitive.
    // Another ending finds the preview that belongs to the template.
    EXPECT_EQ(FindTemplateFile(dir, "A"), folder.File("Templates/a.tem"));
    EXPECT_EQ(FindTemplateFile(dir, "A", ".jpg"), folder.File("Templates/a.jpg"));
    EXPECT_TRUE(ListTemplates(folder.File("NoSuchFolder")).isEmpty());
}
