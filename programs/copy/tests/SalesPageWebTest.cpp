// Pages generated from the shipped templates, as a browser and tidy see them.
#include "CopyTestSupport.h"
#include "ExternalTools.h"
#include "PhpServer.h"
#include "TempProgramFolder.h"
#include "USalesPage.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// The ASSERT needs a function returning void and leaves just this helper: the calling test is
// marked as failed but runs on.
void WritePicture(const QString& Path, Qt::GlobalColor Colour) {
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Colour);
    ASSERT_TRUE(image.save(Path)) << Path.toStdString();
}

// A browser may report an address with blanks and quotes encoded. Decoding it lets the tests
// compare with the address as the user typed it.
QString Decoded(const QJsonValue& Url) {
    return QUrl::fromPercentEncoding(Url.toString().toUtf8());
}

// Runs while GoogleTest builds its list of cases, before any fixture exists, so it reads the
// source tree and not a temporary folder.
QStringList ShippedTemplates() {
    QStringList names;
    for (const TTemplateEntry& entry : ListTemplates(SourceFile("programs/copy/files/Templates")))
        names.append(entry.File);
    return names;
}

class ShippedTemplate : public ::testing::TestWithParam<QString> {
  protected:
    // Two folders, so that header and cover have to be copied to the page while the footer already
    // lies beside it. Being members, they last until the browser has read the page.
    TempProgramFolder Pictures;
    TempProgramFolder Output;

    TSalesPage Page() {
        TSalesPage page = FilledSalesPage();
        WritePicture(Pictures.File("head.png"), Qt::darkBlue);
        WritePicture(Pictures.File("the cover.png"), Qt::darkRed);
        WritePicture(Output.File("foot.png"), Qt::darkGreen);
        page.HeaderPicture = Pictures.File("head.png");
        page.CoverPicture = Pictures.File("the cover.png");
        page.FooterPicture = Output.File("foot.png");
        // The blank and the apostrophe would break the button's script if either layer of escaping
        // failed.
        page.DirectLink = "https://shop.example/order?who=it's me";
        page.ClickBankName = "jane";
        page.Description = "Don't wait";
        page.Filename = Output.File("page.html");
        return page;
    }
};
} // namespace

TEST(ShippedTemplates, AtLeastTwoWithPreviews) {
    const QStringList files = ShippedTemplates();
    // Without this an empty folder would leave the tests below with no cases and nothing would
    // fail.
    ASSERT_GE(files.size(), 2);
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo::exists(QString(file).replace(".tem", ".jpg"))) << file.toStdString();
}

TEST_P(ShippedTemplate, PageWorksInABrowserAndPassesTidy) {
    TSalesPage page = Page();
    QString text = GenerateSalesPage(page, GetParam());
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains("%%"));
    ASSERT_TRUE(WriteSalesPage(page.Filename, text));

    ToolResult tidy = RunTool("tidy", {"-q", "-e", page.Filename});
    ASSERT_TRUE(tidy.Started);
    // tidy ends with 1 for warnings and 2 for errors, so warnings are allowed.
    EXPECT_LT(tidy.ExitCode, 2) << tidy.Errors.toStdString();

    ToolResult check = RunWebScript("copy-check.mjs", {page.Filename});
    ASSERT_EQ(check.ExitCode, 0) << check.Errors.toStdString();
    QJsonObject seen = QJsonDocument::fromJson(check.Output.toUtf8()).object();
    QJsonArray images = seen["images"].toArray();
    // Header, cover and footer; a template with a picture of its own would raise this count. A
    // picture the browser could not load has width 0 and fails in the loop.
    EXPECT_EQ(images.size(), 3);
    for (const QJsonValue& image : images)
        EXPECT_GT(image["width"].toInt(), 0) << image["src"].toString().toStdString();
    EXPECT_FALSE(seen["placeholderLeft"].toBool());
    EXPECT_EQ(Decoded(seen["order"]), "https://shop.example/order?who=it's me");
    EXPECT_EQ(Decoded(seen["clickBank"]),
              "https://www.clickbank.net/sell.cgi?jane/tomato/Don't wait");
}

// The euro sign and the dash exist in windows-1252 but the omega does not, so the letters cannot
// all be written as plain bytes of that code page. The page must read the same whether the server
// names a charset or none.
TEST_P(ShippedTemplate, LettersReadRightWhateverCharsetTheServerDeclares) {
    TSalesPage page = Page();
    const QString attention = QString::fromUtf8("Müller-01 – Größe €");
    const QString pasted = QString::fromUtf8("Grüße Ω");
    page.Attention = attention;
    // Browsers do not decode HTML entities inside a script, so letters there need another form
    // than those in the page text. The script puts them into the span, where the check can read
    // them.
    page.PaypalCode = "<span id='pp'></span><script>document.getElementById('pp').textContent = '" +
                      pasted + "';</script>";
    ASSERT_TRUE(WriteSalesPage(page.Filename, GenerateSalesPage(page, GetParam())));
    TPhpServer pages(Output.Path(), DeclaredCharsetRouter());
    ASSERT_TRUE(pages.Running()) << pages.Error().toStdString();
    // The first part of the address tells the router which charset to declare; the page behind it
    // is the same file both times.
    for (const char* charset : {"utf-8", "none"}) {
        ToolResult check =
            RunWebScript("page-text.mjs", {pages.Url(QString("/%1/page.html").arg(charset))});
        ASSERT_EQ(check.ExitCode, 0) << check.Errors.toStdString();
        QJsonObject seen = QJsonDocument::fromJson(check.Output.toUtf8()).object();
        QString text = seen["text"].toString();
        EXPECT_TRUE(text.contains(attention)) << charset << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(pasted)) << charset << ": " << text.toStdString();
        EXPECT_TRUE(seen["errors"].toArray().isEmpty()) << charset;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedTemplate, ::testing::ValuesIn(ShippedTemplates()),
                         [](const auto& Info) {
                             // A full path is no valid case name, so the part of the file name
                             // before its first dot is used. Two templates sharing that part would
                             // clash.
                             return QFileInfo(Info.param).baseName().toStdString();
                         });
