/*
 * Supplies the sample data of the sales-copy tests: a filled page, the document wrapper around
 * editor sections, and the path of a fixture file. FilledSalesPage passes its five sections
 * through EditorDocument, so they look like what a live editor would hand over.
 */
#include "CopyTestSupport.h"

#include "TempProgramFolder.h"

QString EditorDocument(const QString& Body) {
    return "<html>\r\n<head>\r\n<title></title>\r\n<meta http-equiv=\"Content-Type\" "
           "content=\"text/html; charset=windows-1252\" />\r\n</head>\r\n<body>" +
           Body + "</body>\r\n</html>";
}

QString FixtureFile(const QString& Name) {
    return SourceFile("programs/copy/tests/fixtures/" + Name);
}

// OrderStyle and Filename keep their defaults, so a test that generates a page from this has to
// set Filename itself. The pictures are web addresses, not local files to be copied.
TSalesPage FilledSalesPage() {
    TSalesPage page;
    page.PageTitle = "Grow Tomatoes Indoors";
    page.FullName = "Jane Miller";
    page.CurrentDate = "March 3, 2026";
    page.HeaderPicture = "https://example.com/header.png";
    page.CoverPicture = "https://example.com/cover.png";
    page.FooterPicture = "https://example.com/footer.png";
    // Red is the low byte: the settings file shows this value as #FFF0E0.
    page.MainBgColor = 0xE0F0FF;
    page.Editor1 = EditorDocument("<b>Fresh tomatoes all year</b>");
    page.Attention = "Even in a flat without a garden";
    page.Editor2 = EditorDocument("Dear friend,<br>read on.");
    page.Editor3 = EditorDocument("<p>The guide explains it step by step.</p>");
    page.Editor10 = EditorDocument("Order today.");
    page.Editor11 = EditorDocument("The offer ends soon.");
    page.Features = {"^Light^Which lamps$$work best^", "^Soil^Mixes that drain^"};
    page.Testimonials = {"^Ann^https://ann.example^It works!$$Really.^"};
    page.FeatureStyle = {0x000080, 0xD9FFFF, "Verdana", 14, true, false, false};
    page.TestimonialStyle = {0x004000, 0xD9FFFF, "Georgia", 12, false, true, true};
    page.DirectLink = "https://shop.example/order?item=7";
    page.ClickBankName = "jane";
    page.ProductName = "tomato";
    page.Description = "Tomato guide";
    page.PaypalCode = "<form action=\"https://pay.example\">\n<input type=submit></form>";
    page.PaypalEmail = "jane@example.com";
    return page;
}
