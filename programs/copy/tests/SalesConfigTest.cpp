/*
 * Checks the settings file format at two levels: SalesConfigLines and ParseSalesConfig work on
 * text, SaveSalesConfig and LoadSalesConfig on files. Most of the tests start from
 * FilledSalesPage, while the parser's rules for order, missing fields and bad values are tried on
 * short texts put together with Field and StyleFields. Round trips are judged by comparing bytes
 * or fields after loading. Bad values surface as EConvertError, a missing file as a false result.
 */
#include "BrandFixture.h"
#include "CopyTestSupport.h"
#include "StoredTextCases.h"
#include "TempProgramFolder.h"
#include "USalesConfig.h"
#include "UUtils.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

namespace {
// One line of the file: the tagged field of the shell's files.
QString Field(const QString& Tag, const QString& Value) {
    // The line end belongs to the field here, so fields can be joined by plain concatenation.
    return TagField(Tag, Value) + "\r\n";
}

// Everything after the text fields that a load needs to get through.
QString StyleFields() {
    QString text;
    // Gives twelve fields, from FSize to OBold, in the order in which the file has them. They are
    // needed because a missing FSize is an error, while missing texts read as empty and missing
    // colours as 0.
    for (const char* block : {"F", "T", "O"})
        for (const char* part : {"Size", "Underline", "Italic", "Bold"})
            text += Field(QString(block) + part, QString(part) == "Size" ? "13" : "0");
    return text;
}
} // namespace

TEST(SalesConfig, WritesTheFortyTwoFieldsInOrder) {
    QStringList lines = SalesConfigLines(FilledSalesPage());
    ASSERT_EQ(lines.size(), 42);
    EXPECT_EQ(lines[0], "<%%PageTitle%%>Grow Tomatoes Indoors<%%/PageTitle%%>");
    // The bytes change places: 0xE0F0FF has red in its low byte and is written as #FFF0E0.
    EXPECT_EQ(lines[5], "<%%MainBgColor%%>#FFF0E0<%%/MainBgColor%%>");
    // Only the body of the editor's document is stored; the html and head parts around it are
    // dropped.
    EXPECT_EQ(lines[6], "<%%prfEditor1%%><b>Fresh tomatoes all year</b><%%/prfEditor1%%>");
    // Each entry ends with its own CR LF inside the tags, so one field covers several lines of the
    // file but counts as one of the 42.
    EXPECT_EQ(lines[10], "<%%Features%%>^Light^Which lamps$$work best^\r\n^Soil^Mixes that "
                         "drain^\r\n<%%/Features%%>");
    EXPECT_EQ(lines[14], "<%%FSize%%>14<%%/FSize%%>");
    // True is written as -1, not 1.
    EXPECT_EQ(lines[17], "<%%FBold%%>-1<%%/FBold%%>");
    EXPECT_EQ(lines[34], "<%%OBgColor%%>#C0DCC0<%%/OBgColor%%>");
    EXPECT_EQ(lines[41], "<%%FooterPicture%%>https://example.com/footer.png<%%/FooterPicture%%>");
}

TEST(SalesConfig, RoundTripGivesTheSameBytes) {
    TempProgramFolder folder;
    TSalesPage page = FilledSalesPage();
    ASSERT_TRUE(SaveSalesConfig(folder.File("a.set"), page));
    TSalesPage loaded;
    ASSERT_TRUE(LoadSalesConfig(folder.File("a.set"), loaded));
    ASSERT_TRUE(SaveSalesConfig(folder.File("b.set"), loaded));
    // The files are compared, not the two pages: a loaded section holds the bare body, whereas the
    // page it was saved from holds the whole document.
    EXPECT_EQ(folder.Read("a.set"), folder.Read("b.set"));
    EXPECT_TRUE(folder.Read("a.set").endsWith("<%%/FooterPicture%%>\r\n"));
    EXPECT_EQ(loaded.PaypalCode, page.PaypalCode);
    EXPECT_EQ(loaded.Features, page.Features);
    EXPECT_EQ(loaded.Testimonials, page.Testimonials);
    EXPECT_EQ(loaded.TestimonialStyle.FontName, "Georgia");
    EXPECT_TRUE(loaded.TestimonialStyle.Italic);
    EXPECT_EQ(loaded.OrderStyle.BgColor, 0xC0DCC0u);
}

// Editor sections are HTML, read and written as they stand: references of every kind
// in them, and in the text fields, go back byte for byte.
class SalesConfigStoredText : public testing::TestWithParam<TStoredTextCase> {};

TEST_P(SalesConfigStoredText, SectionsAndTextsSaveBackByteForByte) {
    TempProgramFolder folder;
    ASSERT_TRUE(SaveSalesConfig(folder.File("start.set"), FilledSalesPage()));
    const QByteArray file =
        WithTagValues(folder.Read("start.set"),
                      {"PageTitle", "prfEditor1", "prfEditor2", "Description", "prfEditor11"},
                      "<b>" + GetParam().Stored + "</b>");
    folder.Write("typed.set", file);
    TSalesPage loaded;
    ASSERT_TRUE(LoadSalesConfig(folder.File("typed.set"), loaded));
    // A section is only decoded from the code page and keeps its references as written. The title,
    // a text field with the same bytes, has them resolved to the text the user reads.
    EXPECT_EQ(loaded.Editor1, "<b>" + DecodeWin1252(GetParam().Stored) + "</b>");
    EXPECT_EQ(loaded.PageTitle, "<b>" + GetParam().Read + "</b>");
    ASSERT_TRUE(SaveSalesConfig(folder.File("saved.set"), loaded));
    EXPECT_EQ(folder.Read("saved.set"), file);
}

INSTANTIATE_TEST_SUITE_P(Stored, SalesConfigStoredText, testing::ValuesIn(StoredTextCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SalesConfig, PaypalCodeKeepsItsLinesOnDisk) {
    TempProgramFolder folder;
    ASSERT_TRUE(SaveSalesConfig(folder.File("a.set"), FilledSalesPage()));
    EXPECT_TRUE(folder.Read("a.set").contains(
        "<%%PaypalCode%%><form action=\"https://pay.example\">\r\n<input "
        "type=submit></form><%%/PaypalCode%%>\r\n"));
}

TEST(SalesConfig, SectionsKeepCharactersOutsideTheCodePage) {
    TSalesPage page;
    page.Editor3 = EditorDocument(QString::fromUtf8("caf\u00e9 \u2192 next"));
    // The code page has the e with acute, so it stays as it is. The arrow U+2192 is missing from
    // it and becomes a reference with its decimal number, 8594.
    EXPECT_EQ(SalesConfigLines(page)[9], QString::fromUtf8("<%%prfEditor3%%>caf\u00e9 &#8594; "
                                                           "next<%%/prfEditor3%%>"));
}

// Typed text that the code page lacks, or that reads as a tag, comes back whole.
TEST(SalesConfig, TypedTextComesBackWhole) {
    TempProgramFolder folder;
    TSalesPage page = FilledSalesPage();
    page.PageTitle = QString::fromUtf8("Caf\u00e9 \u03a9");
    page.Attention = "Save <%%/Atention%%> now";
    // The body contains a complete FSize field. If it were written unescaped, a reader looking for
    // the tag could take 99 as the font size, hence the check of FontSize below.
    page.Features = {QString::fromUtf8("^\u03a9 lamps^<%%FSize%%>99<%%/FSize%%>^")};
    // The text opens with the closing tag of its own field, which must not end the field early.
    // The typed "&#937;" must come back as those six characters, not as the Greek letter they
    // stand for in HTML.
    page.PaypalCode = "<%%/PaypalCode%%>\n&#937;";
    page.Editor3 = EditorDocument("a<a href=\"x<%%/prfEditor3%%>\">b</a>");
    ASSERT_TRUE(SaveSalesConfig(folder.File("a.set"), page));
    TSalesPage loaded;
    ASSERT_TRUE(LoadSalesConfig(folder.File("a.set"), loaded));
    EXPECT_EQ(loaded.PageTitle, page.PageTitle);
    EXPECT_EQ(loaded.Attention, page.Attention);
    EXPECT_EQ(loaded.Features, page.Features);
    EXPECT_EQ(loaded.FeatureStyle.FontSize, page.FeatureStyle.FontSize);
    EXPECT_EQ(loaded.PaypalCode, page.PaypalCode);
    // Sections are not unescaped on loading, so the "<" that was replaced to protect the closing
    // tag stays "&#60;". In HTML both mean the same.
    EXPECT_EQ(loaded.Editor3, "a<a href=\"x&#60;%%/prfEditor3%%>\">b</a>");
    EXPECT_EQ(loaded.FooterPicture, page.FooterPicture);
}

TEST(SalesConfig, EmptyListsStayEmpty) {
    TSalesPage page = FilledSalesPage();
    page.Features.clear();
    page.Testimonials.clear();
    // Goes through text alone, without a file. An empty list must not come back as a list with one
    // empty entry.
    TSalesPage loaded = ParseSalesConfig(SalesConfigLines(page).join("\r\n"));
    EXPECT_TRUE(loaded.Features.isEmpty());
    EXPECT_TRUE(loaded.Testimonials.isEmpty());
}

TEST(SalesConfig, ReadsForwardOnly) {
    // A field standing before one already read is lost; a missing one is empty.
    QString text = Field("FullName", "Jane") + Field("PageTitle", "Lost") +
                   Field("prfEditor4", "ignored") + Field("mainbgcolor", "#102030") + StyleFields();
    // PageTitle is looked for first, which moves the reading position past FullName. Tags match
    // without regard to case, so "mainbgcolor" is found, and the unknown prfEditor4 is passed over
    // without being taken for Editor3.
    TSalesPage page = ParseSalesConfig(text);
    EXPECT_EQ(page.PageTitle, "Lost");
    EXPECT_EQ(page.FullName, "");
    EXPECT_EQ(page.CurrentDate, "");
    EXPECT_EQ(page.MainBgColor, 0x302010u);
    EXPECT_EQ(page.Editor3, "");
    EXPECT_EQ(page.FeatureStyle.Color, 0u);
}

// A text that must be refused and the field the error has to name.
struct BadCase {
    const char* Name;
    QString Text;
    const char* Field;
};

void PrintTo(const BadCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class SalesConfigRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(SalesConfigRefuses, NamesTheFieldThatIsNotValid) {
    try {
        // Must throw; the FAIL behind it is reached only when the text was accepted.
        ParseSalesConfig(GetParam().Text);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().Field), std::string::npos) << e.what();
    }
}

// Fields are checked in file order, so each text is valid up to the field it tests: bad_boolean
// needs a good FSize first, while bad_colour fails before the missing FSize is noticed.
INSTANTIATE_TEST_SUITE_P(
    Values, SalesConfigRefuses,
    ::testing::Values(BadCase{"texts_only", Field("PageTitle", "x"), "FSize"},
                      BadCase{"bad_number", Field("FSize", "13px"), "FSize"},
                      BadCase{"bad_boolean", Field("FSize", "1") + Field("FUnderline", "yes"),
                              "FUnderline"},
                      BadCase{"bad_colour", Field("MainBgColor", "#GG0000"), "MainBgColor"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SalesConfig, BooleansAcceptNumbersAndWords) {
    QString text = StyleFields().replace("<%%FBold%%>0", "<%%FBold%%>TRUE");
    // A number other than 0 counts as true, so 2 is accepted as well as the -1 that saving writes.
    // Words are read in either case.
    text.replace("<%%TBold%%>0", "<%%TBold%%>2");
    text.replace("<%%FItalic%%>0", "<%%FItalic%%>false");
    TSalesPage page = ParseSalesConfig(text);
    EXPECT_TRUE(page.FeatureStyle.Bold);
    EXPECT_TRUE(page.TestimonialStyle.Bold);
    EXPECT_FALSE(page.FeatureStyle.Italic);
}

TEST(SalesConfig, MissingFileIsNotLoaded) {
    TSalesPage page = FilledSalesPage();
    EXPECT_FALSE(LoadSalesConfig("/nonexistent/x.set", page));
    // A failed load leaves the caller's page untouched instead of resetting it to defaults.
    EXPECT_EQ(page.PageTitle, "Grow Tomatoes Indoors");
}
