// The generated pages in a real browser, and the generated script and
// handlers through node.
#include "ExternalTools.h"
#include "PhpServer.h"
#include "TempProgramFolder.h"
#include "UInfoBox.h"
#include "platform/TextFile.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Writes a colour the way the browser reports computed styles. Red is the low byte: 0x563412
// becomes "rgb(18, 52, 86)". The last shift is not masked, so the byte above blue must be zero.
QString Rgb(TColor C) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(C & 0xFF).arg((C >> 8) & 0xFF).arg(C >> 16);
}

// Uses EXPECT because googletest's ASSERT macros need a function that returns void. If the script
// fails, its output does not parse and the result is an empty object, so the caller's checks on
// its members fail too.
QJsonObject RunScript(const QString& Script, const QString& File) {
    ToolResult r = RunWebScript(Script, {File});
    EXPECT_EQ(r.ExitCode, 0) << r.Errors.toStdString();
    return QJsonDocument::fromJson(r.Output.toUtf8()).object();
}

// Tests change Settings first and then call Generate() or StandardsPage(), which fill Result.
// Result.Folder and Result.Element mean nothing before that.
class InfoPage : public testing::Test {
  protected:
    TempProgramFolder Folder;
    TInfoBoxSettings Settings;
    TGenerateResult Result;

    void SetUp() override {
        // Header and body get different colours, and one is underlined while the other is italic,
        // so a swapped colour, a reversed byte order or a style that reaches the wrong part shows
        // up in the report.
        Settings.Border = 5;
        Settings.BrdColor = 0x0000FF;
        Settings.Header.BgColor = 0x563412;
        Settings.Header.Color = 0x00FF00;
        Settings.Header.Underline = true;
        Settings.Body.BgColor = 0xEEDDCC;
        Settings.Body.Color = 0x332211;
        Settings.Body.Italic = true;
        Settings.LinkText = "the link";
        Settings.LinkURL = "#";
    }

    // Returns the path of the sample page. The full result stays in Result for tests that need the
    // folder or the element.
    QString Generate() {
        Result = GenerateInfoBox(Settings, true, Folder.Path(), QDateTime::currentDateTime(),
                                 QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_TRUE(Result.FolderMade);
        return Result.Folder + "/" + Settings.Output;
    }

    // The element pasted into a standards-mode page of the user's own.
    QString StandardsPage(const QString& Spacer = QString()) {
        // Has to come first: it provides the element placed in the body and the folder the page is
        // saved in.
        Generate();
        QStringList lines{"<!DOCTYPE html>", "<html>", "<head>", "<title>Mine</title>"};
        lines += HeadLines();
        lines += {"</head>", "<body>", Spacer, Result.Element, Spacer, "</body>", "</html>"};
        // Saved in the folder that also holds the generated script and style sheet, so the head
        // lines are used as a user would use them.
        QString path = Result.Folder + "/mine.html";
        EXPECT_TRUE(WriteTextLines(path, lines, TextEncoding::Win1252Html));
        return path;
    }

    void ExpectBoxFollowsTheMouse(const QJsonObject& Report) {
        // A failed ASSERT leaves this helper but not the test that called it, so later checks in
        // that test still run.
        ASSERT_TRUE(Report["errors"].toArray().isEmpty())
            << QJsonDocument(Report["errors"].toArray()).toJson().toStdString();
        QJsonObject first = Report["atFirst"].toObject(), second = Report["atSecond"].toObject();
        ASSERT_TRUE(first["exists"].toBool());
        EXPECT_EQ(first["display"].toString(), "block");
        QJsonArray mouse = Report["mouse"].toArray();
        // Pairs each box position with the mouse position it was taken at. The box must sit 15 to
        // the right and 10 below: a mouse at 100, 200 means a box at 115, 210. Two positions are
        // needed to tell following from merely appearing in the right place.
        for (auto [box, at] :
             {std::pair{first, mouse[0].toObject()}, std::pair{second, mouse[1].toObject()}}) {
            EXPECT_EQ(box["left"].toDouble(), at["x"].toDouble() + 15);
            EXPECT_EQ(box["top"].toDouble(), at["y"].toDouble() + 10);
        }
        // Once the mouse has left the target, the box must be hidden again.
        EXPECT_EQ(Report["away"].toString(), "none");
    }

    void ExpectTextsAndLook(const QJsonObject& Report) {
        QJsonArray args = Report["args"].toArray();
        // The length is asserted before the three arguments are read by index.
        ASSERT_EQ(args.size(), 3);
        EXPECT_EQ(args[0].toString(), Settings.HeaderText);
        EXPECT_EQ(args[1].toString(), Settings.BoldText);
        // A line break at the very end of the body text is not passed on: "first line\nsecond &
        // last\n" arrives without its last break, while the inner one stays.
        EXPECT_EQ(args[2].toString(), QString(Settings.BodyText).remove(QRegularExpression("\n$")));
        QJsonObject box = Report["atFirst"].toObject();
        EXPECT_EQ(box["header"].toString(), Settings.HeaderText);
        EXPECT_EQ(box["title"].toString(), Settings.BoldText);
        EXPECT_EQ(box["border"].toString(), "5px");
        EXPECT_EQ(box["borderColor"].toString(), Rgb(Settings.BrdColor));
        QJsonObject header = box["headerStyle"].toObject(), body = box["contentStyle"].toObject();
        EXPECT_EQ(header["background"].toString(), Rgb(Settings.Header.BgColor));
        EXPECT_EQ(header["color"].toString(), Rgb(Settings.Header.Color));
        EXPECT_EQ(header["decoration"].toString(), "underline");
        // Header and body are checked for the style they must not have as well as for the one they
        // must.
        EXPECT_EQ(header["fontStyle"].toString(), "normal");
        EXPECT_EQ(body["background"].toString(), Rgb(Settings.Body.BgColor));
        EXPECT_EQ(body["color"].toString(), Rgb(Settings.Body.Color));
        EXPECT_EQ(body["fontStyle"].toString(), "italic");
        EXPECT_EQ(body["decoration"].toString(), "none");
    }
};

// Standards chooses the user's own page with a doctype instead of the generated sample page. The
// form tests have a struct of the same name; both are in unnamed namespaces, so they do not clash.
struct TargetCase {
    const char* Name;
    TTarget Target;
    bool Standards;
};

void PrintTo(const TargetCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class InfoPageTarget : public InfoPage, public testing::WithParamInterface<TargetCase> {};

TEST_P(InfoPageTarget, HoverShowsTheBoxThatFollowsTheMouse) {
    Settings.Target = GetParam().Target;
    Settings.HeaderText = "Tom's \"deal\"";
    // Holds a backslash before n and before t, which a script would read as a line break and a tab
    // if the backslashes were not escaped.
    Settings.BoldText = "C:\\new\\table";
    Settings.BodyText = "first line\nsecond & last\n";
    if (Settings.Target == TTarget::Image) {
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // Qt can read GIF but not write it, so PNG data is stored under the .gif name; browsers go
        // by the content of an image. The file has to exist before the page is generated and
        // opened.
        ASSERT_TRUE(image.save(Folder.File("target.gif"), "PNG"));
        Settings.Image = Folder.File("target.gif");
    }
    QString page = GetParam().Standards ? StandardsPage() : Generate();
    QJsonObject report = RunScript("info-check.mjs", page);
    ExpectBoxFollowsTheMouse(report);
    ExpectTextsAndLook(report);
    // Warnings (no doctype, no alt text) are the format's; errors are not.
    ToolResult tidy = RunTool("tidy", {"-q", "-e", page});
    // Checked separately, so that a tool that never ran cannot pass on its exit code alone.
    EXPECT_TRUE(tidy.Started);
    // tidy ends with 1 for warnings and 2 for errors, so anything below 2 is accepted.
    EXPECT_LT(tidy.ExitCode, 2) << tidy.Errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Targets, InfoPageTarget,
                         testing::Values(TargetCase{"Link", TTarget::Link, false},
                                         TargetCase{"Image", TTarget::Image, false},
                                         TargetCase{"Cell", TTarget::Cell, false},
                                         TargetCase{"Layer", TTarget::Layer, false},
                                         TargetCase{"LinkStandards", TTarget::Link, true},
                                         TargetCase{"ImageStandards", TTarget::Image, true},
                                         TargetCase{"CellStandards", TTarget::Cell, true},
                                         TargetCase{"LayerStandards", TTarget::Layer, true}),
                         [](const auto& info) { return info.param.Name; });

struct TextCase {
    const char* Name;
    const char* Header;
    const char* Title;
    const char* Body;
};

void PrintTo(const TextCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class InfoPageText : public InfoPage, public testing::WithParamInterface<TextCase> {};

// The texts are checked twice over: as the arguments and box contents the browser reports, and by
// letting node parse the source of each handler on the page.
TEST_P(InfoPageText, ReachesThePageAsTyped) {
    Settings.Target = TTarget::Layer;
    Settings.HeaderText = QString::fromUtf8(GetParam().Header);
    Settings.BoldText = QString::fromUtf8(GetParam().Title);
    Settings.BodyText = QString::fromUtf8(GetParam().Body);
    QJsonObject report = RunScript("info-check.mjs", Generate());
    ExpectTextsAndLook(report);
    for (const QJsonValue& handler : report["handlers"].toArray()) {
        QString file = Folder.File("handler.js");
        // The same file is overwritten for each handler, so it has to be checked before the next
        // one is written.
        ASSERT_TRUE(WriteTextFile(file, handler.toString()));
        ToolResult check = RunTool("node", {"--check", file});
        EXPECT_EQ(check.ExitCode, 0) << check.Errors.toStdString();
    }
}

// Each case aims at one layer of escaping. A typed backslash and n must stay two characters,
// "&amp" without its semicolon must not turn into a bare ampersand, and empty header and title
// texts must still arrive as arguments.
INSTANTIATE_TEST_SUITE_P(
    Texts, InfoPageText,
    testing::Values(TextCase{"Apostrophes", "Tom's", "it's 'quoted'", "don't\nwon't"},
                    TextCase{"DoubleQuotes", "\"", "say \"hi\"", "\"a\"\n\"b\""},
                    TextCase{"Backslashes", "\\", "C:\\temp\\new", "ends with \\"},
                    TextCase{"EscapedQuote", "\\'", "\\\"", "\\n is not a break"},
                    TextCase{"LineBreaks", "", "", "one\n\ntwo\nthree\n"},
                    TextCase{"Ampersands", "a & b", "5 > 3", "x &amp y"},
                    TextCase{"Characters", "€ café", "Ω ß", "tab\there"}),
    [](const auto& info) { return info.param.Name; });

// The box's page, script and style sheet are plain ASCII: they read the same
// whatever charset the server declares.
class InfoPageCharset : public InfoPage, public testing::WithParamInterface<const char*> {};

TEST_P(InfoPageCharset, LettersReachTheBoxAsTyped) {
    Settings.Target = TTarget::Layer;
    Settings.HeaderText = QString::fromUtf8("Größe €");
    Settings.BoldText = QString::fromUtf8("Müller-01");
    Settings.BodyText = QString::fromUtf8("Ω ß");
    Settings.Header.FontName = QString::fromUtf8("Schöne Schrift");
    // The returned path is not used: the page is fetched through the server below, so that a
    // charset can be declared for it.
    Generate();
    TPhpServer pages(Result.Folder, DeclaredCharsetRouter());
    ASSERT_TRUE(pages.Running()) << pages.Error().toStdString();
    // The parameter becomes the first part of the address path, such as /utf-8/ followed by the
    // page name.
    QJsonObject report =
        RunScript("info-check.mjs", pages.Url(QString("/%1/").arg(GetParam()) + Settings.Output));
    ExpectTextsAndLook(report);
    // Looks for the name inside the reported family, which may also carry quotes or further fonts.
    EXPECT_TRUE(
        report["atFirst"].toObject()["headerStyle"].toObject()["family"].toString().contains(
            Settings.Header.FontName));
}

INSTANTIATE_TEST_SUITE_P(Served, InfoPageCharset, testing::Values("utf-8", "none"),
                         [](const auto& info) {
                             // Test names may not contain a hyphen, so "utf-8" cannot be used as
                             // it is. The parameter is a char pointer; making it a string compares
                             // the text rather than the addresses.
                             return std::string(info.param) == "none" ? "NoCharset" : "Utf8";
                         });

// The tall blocks before and after the element force the page to scroll to reach it. Coordinates
// taken from the window alone would then be off by the scrolled distance. The sample page has no
// place for such blocks, so the user's own page is used.
TEST_F(InfoPage, BoxFollowsTheMouseOnAScrolledPage) {
    Settings.Target = TTarget::Layer;
    QString page = StandardsPage("<div style=\"height: 3000px\">spacer</div>");
    ExpectBoxFollowsTheMouse(RunScript("info-check.mjs", page));
}

// With --check node parses the script without running it, so this finds syntax errors and needs no
// page.
TEST_F(InfoPage, ScriptPassesNodeCheck) {
    Generate();
    ToolResult check = RunTool("node", {"--check", Result.Folder + "/info.js"});
    EXPECT_EQ(check.ExitCode, 0) << check.Errors.toStdString();
}

TEST_F(InfoPage, StyleSheetHasNoUnknownProperty) {
    // All styles are switched on and a width is set, so that the properties written for them are
    // in the style sheet when it is checked.
    for (TTextStyle* style : {&Settings.Header, &Settings.Body})
        style->Bold = style->Underline = style->Italic = true;
    Settings.Width = 300;
    Generate();
    QJsonDocument unknown = QJsonDocument::fromJson(
        RunWebScript("info-css-check.mjs", {Result.Folder + "/infostyle.css"}).Output.toUtf8());
    // If the checker fails and prints nothing, the document is null and its array is empty as
    // well; without this line that would pass as a clean result.
    EXPECT_TRUE(unknown.isArray());
    EXPECT_TRUE(unknown.array().isEmpty()) << unknown.toJson().toStdString();
}

// The counterpart to the test above: it feeds the checker a property that CSS does not have, to
// prove that an empty list means nothing was found rather than nothing was looked at.
TEST_F(InfoPage, StyleCheckerCatchesAnUnknownProperty) {
    Folder.Write("old.css", ".boxs {\r\nfont-decoration: underline;\r\n}\r\n");
    ToolResult r = RunWebScript("info-css-check.mjs", {Folder.File("old.css")});
    EXPECT_EQ(r.Output, "[\"font-decoration: underline\"]");
}

} // namespace
