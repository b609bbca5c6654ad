#include "ExternalTools.h"
#include "OptinTestSupport.h"
#include "UOptinForm.h"
#include "UUtils.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString TemplateMissing = "A template file is missing, please reinstall again your product!.";
const QString FolderFailed = "Can't create the output folder! Check the output path you provided.";
const QString NoCode =
    "No form code was produced. Please check your form HTML or the autoresponder service.";
const QString Frame = "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN' "
                      "'http://www.w3.org/TR/html4/loose.dtd'><body>";

// Every file below Folder, by its path from there, sorted.
QStringList FilesBelow(const QString& Folder) {
    QStringList files;
    QDirIterator it(Folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(Folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// "I:" information or "E:" error, then the text.
QStringList MessageLines(const TFinishResult& R) {
    QStringList lines;
    for (const TOptinMessage& m : R.Messages)
        lines.append((m.Type == mtError ? "E:" : m.Type == mtInformation ? "I:" : "W:") + m.Text);
    return lines;
}

QString PageText(const OptinFolder& Folder, const TOptinSettings& S) {
    return DecodeWin1252(Folder.ReadOutput(S.Filename));
}

struct GoldenCase {
    const char* Name;
    std::function<void(TOptinSettings&)> Arrange;
};

class GoldenOutput : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenOutput, MatchesTheGoldenFile) {
    OptinFolder folder;
    TOptinSettings s = folder.Settings();
    GetParam().Arrange(s);
    TFinishResult r = folder.Finish(s);
    QByteArray output;
    if (s.SelectedOutput == TOutputKind::Clipboard)
        output = EncodeWin1252(r.Clipboard);
    else if (s.SelectedOutput == TOutputKind::WebPage)
        output = folder.ReadOutput(s.Filename);
    else
        output = folder.ReadOutput("zarvel/forms/" + s.FormName + ".frm");
    ExpectGolden(QString(GetParam().Name) + ".txt", output);
}

class AsciiOutput : public testing::TestWithParam<TOutputKind> {};

// Whatever charset the page that holds the form is served in, the form reads the same.
TEST_P(AsciiOutput, WritesEveryOtherLetterAsAReference) {
    OptinFolder folder;
    TOptinSettings s = folder.Settings();
    s.SelectedOutput = GetParam();
    s.FormName = QString::fromUtf8("Größe");
    s.Edit[0] = QString::fromUtf8("Müller-01");
    TFinishResult r = folder.Finish(s);
    QByteArray output = GetParam() == TOutputKind::Clipboard ? r.Clipboard.toLatin1()
                        : GetParam() == TOutputKind::WebPage
                            ? folder.ReadOutput(s.Filename)
                            : folder.ReadOutput("zarvel/forms/" + s.FormName + ".frm");
    EXPECT_TRUE(output.contains("<FORM class='Gr&#246;&#223;e_ajax'")) << output.constData();
    EXPECT_TRUE(output.contains("value='M&#252;ller-01'"));
    EXPECT_TRUE(output.contains("formName: 'Gr\\u00f6\\u00dfe'"));
    EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](char c) { return c > 0; }));
}

INSTANTIATE_TEST_SUITE_P(Outputs, AsciiOutput,
                         testing::Values(TOutputKind::WebPage, TOutputKind::Clipboard,
                                         TOutputKind::WPPlugin),
                         [](const auto& Info) {
                             return std::string(Info.param == TOutputKind::WebPage     ? "WebPage"
                                                : Info.param == TOutputKind::Clipboard ? "Clipboard"
                                                                                       : "Plugin");
                         });

auto Service(TService Service, TPostType Post = TPostType::Silent) {
    return [=](TOptinSettings& S) {
        S.Service = Service;
        S.PostType = Post;
    };
}

INSTANTIATE_TEST_SUITE_P(
    ServicesAndOutputs, GoldenOutput,
    testing::Values(
        GoldenCase{"EmailAcesPage", Service(TService::EmailAces)},
        GoldenCase{"OneShoppingCartPage", Service(TService::OneShoppingCart)},
        GoldenCase{"GetResponseNormalPage", Service(TService::GetResponse, TPostType::Normal)},
        GoldenCase{"QuickPayProPage", Service(TService::QuickPayPro)},
        GoldenCase{"AWeberPage", Service(TService::AWeber)},
        GoldenCase{"PastedPage",
                   [](TOptinSettings& S) {
                       S.UseTemplate = false;
                       S.FormHTML = "<form action='http://lists.example.com/join' method='post'>"
                                    "\r\n<input type='text' name='email'>\r\n</form>\r\n";
                   }},
        GoldenCase{"EmailAcesClipboard",
                   [](TOptinSettings& S) { S.SelectedOutput = TOutputKind::Clipboard; }},
        GoldenCase{"GetResponsePlugin",
                   [](TOptinSettings& S) {
                       S.Service = TService::GetResponse;
                       S.SelectedOutput = TOutputKind::WPPlugin;
                   }},
        GoldenCase{"AWeberWidgetOverlay",
                   [](TOptinSettings& S) {
                       S.Service = TService::AWeber;
                       S.SelectedOutput = TOutputKind::WPWidget;
                       S.SelectedOk = TAfterSuccess::Overlay;
                       S.URLOverlay = "http://www.example.com/welcome.htm";
                       S.WidthOverlay = "300";
                       S.HeightOverlay = "120";
                   }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct RewriteCase {
    const char* Name;
    TService Service;
    TPostType Post;
    QString FormName;
    QString FormTag; // the opening of the form tag in the page
};

class SilentPostingRewrite : public testing::TestWithParam<RewriteCase> {};

TEST_P(SilentPostingRewrite, MarksTheFormTagForItsService) {
    OptinFolder folder;
    TOptinSettings s = folder.Settings();
    s.Service = GetParam().Service;
    s.PostType = GetParam().Post;
    s.FormName = GetParam().FormName;
    folder.Finish(s);
    QString page = PageText(folder, s);
    EXPECT_TRUE(page.contains(GetParam().FormTag)) << page.toStdString();
    EXPECT_EQ(page.count("_ajax' name='"), GetParam().Post == TPostType::Silent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Services, SilentPostingRewrite,
    testing::Values(RewriteCase{"EmailAcesSilent", TService::EmailAces, TPostType::Silent, "Form1",
                                "<FORM class='Form1_ajax' name='Form1'"},
                    RewriteCase{"EmailAcesNormal", TService::EmailAces, TPostType::Normal, "Form1",
                                "<FORM name='Form1'"},
                    RewriteCase{"OneShoppingCartSilent", TService::OneShoppingCart,
                                TPostType::Silent, "Signup",
                                "<form class='Signup_ajax' name='Signup'"},
                    RewriteCase{"GetResponseSilent", TService::GetResponse, TPostType::Silent,
                                "Form1", "<form class='Form1_ajax' name='Form1'"},
                    RewriteCase{"GetResponseNormal", TService::GetResponse, TPostType::Normal,
                                "Form1", "<form name='Form1'"},
                    RewriteCase{"QuickPayProSilent", TService::QuickPayPro, TPostType::Silent,
                                "Form1", "<form class='Form1_ajax' name='Form1'"},
                    RewriteCase{"AWeberSilent", TService::AWeber, TPostType::Silent, "Form1",
                                "<form class='Form1_ajax' name='Form1'"},
                    RewriteCase{"QuotedFormName", TService::AWeber, TPostType::Silent, "a'b",
                                "<form class='a&#39;b_ajax' name='a&#39;b'"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct CaseRuleCase {
    const char* Name;
    TService Service;
    const char* TemplateFile;
    QString Rewritten, Untouched;
};

class SilentPostingCase : public testing::TestWithParam<CaseRuleCase> {};

TEST_P(SilentPostingCase, RewritesOnlyTheTagSpellingOfItsService) {
    OptinFolder folder;
    folder.Write(QString("templates/") + GetParam().TemplateFile, "<FORM a>\r\n<form b>\r\n");
    TOptinSettings s = folder.Settings();
    s.Service = GetParam().Service;
    folder.Finish(s);
    QString page = PageText(folder, s);
    EXPECT_TRUE(page.contains(GetParam().Rewritten)) << page.toStdString();
    EXPECT_TRUE(page.contains(GetParam().Untouched)) << page.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    TagSpellings, SilentPostingCase,
    testing::Values(CaseRuleCase{"EmailAcesUpperCase", TService::EmailAces, "emailaces.lbi",
                                 "<FORM class='Form1_ajax' a>", "<form b>"},
                    CaseRuleCase{"GetResponseLowerCase", TService::GetResponse, "getresponse.lbi",
                                 "<form class='Form1_ajax' b>", "<FORM a>"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct OutcomeCase {
    const char* Name;
    std::function<void(const OptinFolder&, TOptinSettings&)> Arrange;
    QStringList Messages; // "%OUT%" stands for the output folder
    QStringList Files;    // below the output folder
    bool Clipboard = false;
};

class FinishOutcome : public testing::TestWithParam<OutcomeCase> {};

TEST_P(FinishOutcome, ReportsAndWritesWhatItDid) {
    OptinFolder folder;
    TOptinSettings s = folder.Settings();
    GetParam().Arrange(folder, s);
    TFinishResult r = folder.Finish(s);
    QStringList expected;
    for (const QString& m : GetParam().Messages)
        expected.append(
            QString(m).replace("%OUT%", folder.Output()).replace("%PRG%", folder.Path()));
    EXPECT_EQ(MessageLines(r), expected);
    EXPECT_EQ(FilesBelow(folder.Output()), GetParam().Files);
    EXPECT_EQ(r.SetClipboard, GetParam().Clipboard);
    EXPECT_EQ(r.SetClipboard, !r.Clipboard.isEmpty());
}

auto Output(TOutputKind Kind) {
    return [=](const OptinFolder&, TOptinSettings& S) { S.SelectedOutput = Kind; };
}

auto Without(const char* ShippedFile, TOutputKind Kind = TOutputKind::WebPage) {
    return [=](const OptinFolder& F, TOptinSettings& S) {
        QFile::remove(F.File(ShippedFile));
        S.SelectedOutput = Kind;
    };
}

auto Waiting(const QString& Text, TOutputKind Kind = TOutputKind::WebPage) {
    return [=](const OptinFolder&, TOptinSettings& S) {
        S.Waiting = Text;
        S.SelectedOutput = Kind;
    };
}

// A picture of the user's own, shown after the subscription.
auto AfterSuccessPicture(TOutputKind Kind) {
    return [=](const OptinFolder& F, TOptinSettings& S) {
        F.Write("thanks.gif", "GIF89a");
        S.SelectedOk = TAfterSuccess::Image;
        S.ImageOk = F.File("thanks.gif");
        S.SelectedOutput = Kind;
    };
}

const QString PageSaved = "I:You have successful saved your file as:\n\r%OUT%/zarvelform.htm";
const QStringList PluginFiles = {"zarvel/forms/Form1.frm", "zarvel/zarvel.php",
                                 "zarvel/zarvelplug.php"};

INSTANTIATE_TEST_SUITE_P(
    SuccessAndFailure, FinishOutcome,
    testing::Values(
        OutcomeCase{
            "Page", Output(TOutputKind::WebPage), {PageSaved}, {"zarvel.php", "zarvelform.htm"}},
        OutcomeCase{"Clipboard",
                    Output(TOutputKind::Clipboard),
                    {"I:You have successful copy your code to clipboard!"},
                    {"zarvel.php"},
                    true},
        OutcomeCase{"Plugin",
                    Output(TOutputKind::WPPlugin),
                    {"I:You have successful saved your wordpress plugin in:\n\r%OUT%"},
                    PluginFiles},
        OutcomeCase{"Widget",
                    Output(TOutputKind::WPWidget),
                    {"I:You have successful saved your wordpress widget in:\n\r%OUT%"},
                    {"zarvel/forms/Form1.frm", "zarvel/zarvel.php", "zarvel/zarvel_widget.php"}},
        OutcomeCase{"NoOutputChosen", Output(TOutputKind::None), {}, {}},
        OutcomeCase{"PageCopiesTheNamedPicture",
                    Waiting("Wait <img src='busybar.gif' />"),
                    {PageSaved},
                    {"busybar.gif", "zarvel.php", "zarvelform.htm"}},
        OutcomeCase{"CapitalisedPictureNameCopiesNothing",
                    Waiting("Wait Busybar.gif"),
                    {PageSaved},
                    {"zarvel.php", "zarvelform.htm"}},
        OutcomeCase{"NoneCopiedWhenNamed",
                    Waiting("none.gif greenwait.gif"),
                    {PageSaved},
                    {"greenwait.gif", "none.gif", "zarvel.php", "zarvelform.htm"}},
        OutcomeCase{"PluginCopiesTheNamedPicture",
                    Waiting("<img src='graycircle.gif' />", TOutputKind::WPPlugin),
                    {"I:You have successful saved your wordpress plugin in:\n\r%OUT%"},
                    {"zarvel/forms/Form1.frm", "zarvel/graycircle.gif", "zarvel/zarvel.php",
                     "zarvel/zarvelplug.php"}},
        OutcomeCase{"ClipboardCopiesNoProgressPicture",
                    Waiting("<img src='busybar.gif' />", TOutputKind::Clipboard),
                    {"I:You have successful copy your code to clipboard!"},
                    {"zarvel.php"},
                    true},
        OutcomeCase{"AfterSuccessPictureCopied",
                    AfterSuccessPicture(TOutputKind::Clipboard),
                    {"I:You have successful copy your code to clipboard!"},
                    {"thanks.gif", "zarvel.php"},
                    true},
        OutcomeCase{"WidgetCopiesTheAfterSuccessPictureIntoThePlugin",
                    AfterSuccessPicture(TOutputKind::WPWidget),
                    {"I:You have successful saved your wordpress widget in:\n\r%OUT%"},
                    {"zarvel/forms/Form1.frm", "zarvel/thanks.gif", "zarvel/zarvel.php",
                     "zarvel/zarvel_widget.php"}},
        OutcomeCase{"PictureAlreadyInTheOutputFolderStays",
                    [](const OptinFolder& F, TOptinSettings& S) {
                        QDir().mkpath(F.Output());
                        F.Write("Output/thanks.gif", "GIF89a");
                        S.SelectedOk = TAfterSuccess::Image;
                        S.ImageOk = F.Output("thanks.gif");
                    },
                    {PageSaved},
                    {"thanks.gif", "zarvel.php", "zarvelform.htm"}},
        OutcomeCase{"BlankFilename",
                    [](const OptinFolder&, TOptinSettings& S) { S.Filename = " \t\x01"; },
                    {"I:Please provide a valid output filename."},
                    {}},
        OutcomeCase{"BlankWordPressFolder",
                    [](const OptinFolder&, TOptinSettings& S) {
                        S.SelectedOutput = TOutputKind::WPWidget;
                        S.WPBlog = "  ";
                    },
                    {"I:Please provide a valid Wordpress folder."},
                    {}},
        OutcomeCase{"EmptyOutputFolder",
                    [](const OptinFolder&, TOptinSettings& S) { S.OutputPath.clear(); },
                    {"E:" + FolderFailed},
                    {}},
        OutcomeCase{"OutputFolderIsAFile",
                    [](const OptinFolder& F, TOptinSettings& S) {
                        F.Write("Output", "x");
                        S.SelectedOutput = TOutputKind::Clipboard;
                    },
                    {"E:" + FolderFailed},
                    {}},
        OutcomeCase{"PluginWithoutOutputFolder",
                    [](const OptinFolder&, TOptinSettings& S) {
                        S.OutputPath.clear();
                        S.SelectedOutput = TOutputKind::WPPlugin;
                    },
                    {"E:" + FolderFailed, "E:" + FolderFailed},
                    {}},
        OutcomeCase{
            "MissingBackEnd", Without("templates/zarvel.php"), {"E:" + TemplateMissing}, {}},
        OutcomeCase{"MissingBackEndClipboard",
                    Without("templates/zarvel.php", TOutputKind::Clipboard),
                    {"E:" + TemplateMissing},
                    {}},
        OutcomeCase{"MissingMaster",
                    Without("templates/zarvel.lbi"),
                    {"E:" + TemplateMissing},
                    {"zarvel.php"}},
        OutcomeCase{"MissingMasterClipboard",
                    Without("templates/zarvel.lbi", TOutputKind::Clipboard),
                    {"E:" + TemplateMissing},
                    {"zarvel.php"}},
        OutcomeCase{"MissingServiceTemplate",
                    Without("templates/emailaces.lbi"),
                    {"E:" + TemplateMissing},
                    {"zarvel.php"}},
        OutcomeCase{"MissingPluginScript",
                    Without("templates/zarvelplug.php", TOutputKind::WPPlugin),
                    {"E:" + TemplateMissing},
                    {"zarvel/forms/Form1.frm", "zarvel/zarvel.php"}},
        OutcomeCase{"MissingBackEndInWidget",
                    Without("templates/zarvel.php", TOutputKind::WPWidget),
                    {"E:" + TemplateMissing},
                    {"zarvel/forms/Form1.frm"}},
        OutcomeCase{"EmptyPastedForm",
                    [](const OptinFolder&, TOptinSettings& S) {
                        S.UseTemplate = false;
                        S.FormHTML.clear();
                        S.Waiting = "<img src='busybar.gif' />";
                    },
                    {"I:" + NoCode},
                    {"zarvel.php"}},
        OutcomeCase{"SixthService",
                    [](const OptinFolder&, TOptinSettings& S) {
                        S.Service = TService::AutoresponderPlus;
                        S.SelectedOutput = TOutputKind::Clipboard;
                    },
                    {"I:" + NoCode},
                    {"zarvel.php"}},
        OutcomeCase{"MissingAfterSuccessPicture",
                    [](const OptinFolder& F, TOptinSettings& S) {
                        S.SelectedOk = TAfterSuccess::Image;
                        S.ImageOk = F.File("gone.gif");
                    },
                    {"E:Can't copy the picture %PRG%gone.gif to %OUT%/gone.gif"},
                    {"zarvel.php", "zarvelform.htm"}},
        OutcomeCase{"MissingProgressPicture",
                    [](const OptinFolder& F, TOptinSettings& S) {
                        QFile::remove(F.File("progress/busybar.gif"));
                        S.Waiting = "<img src='busybar.gif' />";
                    },
                    {"E:Can't copy the picture %PRG%progress/busybar.gif to %OUT%/busybar.gif"},
                    {"zarvel.php", "zarvelform.htm"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FinishOutcome, PluginThenWidgetShareOneFolder) {
    OptinFolder folder;
    TOptinSettings s = folder.Settings();
    s.SelectedOutput = TOutputKind::WPPlugin;
    folder.Finish(s);
    s.SelectedOutput = TOutputKind::WPWidget;
    s.TextOk = "Second";
    folder.Finish(s);
    EXPECT_EQ(FilesBelow(folder.Output()),
              QStringList({"zarvel/forms/Form1.frm", "zarvel/zarvel.php",
                           "zarvel/zarvel_widget.php", "zarvel/zarvelplug.php"}));
    EXPECT_TRUE(folder.ReadOutput("zarvel/forms/Form1.frm").contains("transMsg: 'Second'"));
}

struct EscapeCase {
    const char* Name;
    std::function<void(TOptinSettings&)> Arrange;
    QString Expected;
};

class ValueEscaping : public testing::TestWithParam<EscapeCase> {};

TEST_P(ValueEscaping, FitsThePlaceOfTheValue) {
    OptinFolder folder;
    TOptinSettings s = folder.Settings();
    GetParam().Arrange(s);
    folder.Finish(s);
    QString page = PageText(folder, s);
    EXPECT_TRUE(page.contains(GetParam().Expected)) << page.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Places, ValueEscaping,
    testing::Values(
        EscapeCase{"AccountInAttribute", [](TOptinSettings& S) { S.Edit[0] = "a'b\"<c>&"; },
                   "value='a&#39;b&quot;&lt;c&gt;&amp;'"},
        EscapeCase{"PromptInScript",
                   [](TOptinSettings& S) { S.MissingName = "It's </script>\r\nnext\\"; },
                   "namePrompt: 'It\\'s \\x3C/script\\x3E\\r\\nnext\\\\'"},
        EscapeCase{"NonAsciiInScript",
                   [](TOptinSettings& S) { S.TextOk = QString::fromUtf8("Grüße Ω"); },
                   "transMsg: 'Gr\\u00fc\\u00dfe \\u03a9'"},
        EscapeCase{"OverlayAttributesInScript",
                   [](TOptinSettings& S) {
                       S.SelectedOk = TAfterSuccess::Overlay;
                       S.URLOverlay = "http://x.com/?a=1&b='2'";
                   },
                   "transMsg: '\\x3Ciframe src=\\'http://x.com/?a=1&amp;b=&#39;2&#39;\\' "
                   "width=\\'\\' height=\\'\\' scrolling=\\'no\\' "
                   "frameborder=\\'0\\'\\x3E\\x3C/iframe\\x3E'"},
        EscapeCase{"ImageNameInAttribute",
                   [](TOptinSettings& S) {
                       S.SelectedOk = TAfterSuccess::Image;
                       S.ImageOk = "C:\\Pictures\\it's.gif";
                   },
                   "transMsg: '\\x3Cimg src=\\'it&#39;s.gif\\' /\\x3E'"},
        EscapeCase{"StageSizeInAttribute", [](TOptinSettings& S) { S.Width = "100' onclick='x"; },
                   "style='width: 100&#39; onclick=&#39;xpx; min-height: 150px;'"},
        EscapeCase{"DomainInScript", [](TOptinSettings& S) { S.Domain = "a'.com"; },
                   "opened (a\\'.com with"},
        EscapeCase{"EmptyOverlaySize",
                   [](TOptinSettings& S) {
                       S.SelectedOk = TAfterSuccess::Overlay;
                       S.URLOverlay = "http://x.com/";
                   },
                   "width=\\'\\' height=\\'\\'"},
        EscapeCase{"NoAfterSuccessChoiceLeavesThePlaceholder",
                   [](TOptinSettings& S) { S.SelectedOk = TAfterSuccess::None; },
                   "transMsg: '<zarvel_transMsg>'"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct PastedCase {
    const char* Name;
    QString Pasted, Clipboard;
};

class PastedForm : public testing::TestWithParam<PastedCase> {};

TEST_P(PastedForm, LosesOneFinalLineBreak) {
    OptinFolder folder;
    folder.Write("templates/zarvel.lbi", "<zarvel_formHTML>");
    TOptinSettings s = folder.Settings();
    s.UseTemplate = false;
    s.FormHTML = GetParam().Pasted;
    s.SelectedOutput = TOutputKind::Clipboard;
    EXPECT_EQ(folder.Finish(s).Clipboard, Frame + GetParam().Clipboard + "</body></html>");
}

INSTANTIATE_TEST_SUITE_P(LineBreaks, PastedForm,
                         testing::Values(PastedCase{"OneBreak", "<p>x</p>\r\n", "<p>x</p>\r\n"},
                                         PastedCase{"NoBreak", "<p>x</p>", "<p>x</p>\r\n"},
                                         PastedCase{"TwoBreaks", "<p>x</p>\r\n\r\n",
                                                    "<p>x</p>\r\n\r\n"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(PageFile, TwoLineMasterGivesFrameFirstLineThenClosingLine) {
    OptinFolder folder;
    folder.Write("templates/zarvel.lbi", "<p><zarvel_formName></p>\n<zarvel_formHTML>");
    TOptinSettings s = folder.Settings();
    s.UseTemplate = false;
    s.FormHTML = "<form></form>";
    folder.Finish(s);
    EXPECT_EQ(folder.ReadOutput(s.Filename),
              (Frame + "<p>Form1</p>\r\n<form></form>\r\n</body></html>\r\n").toLatin1());
}

TEST(PageFile, WordPressFormHasNoFrameAndNamesThePluginPath) {
    OptinFolder folder;
    TOptinSettings s = folder.Settings();
    s.SelectedOutput = TOutputKind::WPPlugin;
    folder.Finish(s);
    QString form = DecodeWin1252(folder.ReadOutput("zarvel/forms/Form1.frm"));
    EXPECT_FALSE(form.contains("<!DOCTYPE"));
    EXPECT_FALSE(form.contains("</body></html>"));
    EXPECT_TRUE(form.contains("'OptinBlog/wp-content/plugins/zarvel/'"));
}

// A blog post's address changes with the post: the after-success picture is
// addressed in the plug-in's folder from the root of the blog's host.
TEST(PageFile, WordPressAfterSuccessPictureComesFromThePlugin) {
    OptinFolder folder;
    TOptinSettings s = folder.Settings();
    AfterSuccessPicture(TOutputKind::WPPlugin)(folder, s);
    folder.Finish(s);
    QString form = DecodeWin1252(folder.ReadOutput("zarvel/forms/Form1.frm"));
    EXPECT_TRUE(form.contains("/OptinBlog/wp-content/plugins/zarvel/thanks.gif"))
        << form.toStdString();
}

struct HostCase {
    const char* Name;
    QByteArray Ini;
    QString Action;
    QString Warning; // about the setting, empty when none is due
};

class ServiceHostSetting : public testing::TestWithParam<HostCase> {};

TEST_P(ServiceHostSetting, NamesTheEndpoint) {
    OptinFolder folder;
    folder.Write("tovik.ini", GetParam().Ini);
    TOptinSettings s = folder.Settings();
    s.Service = TService::AWeber;
    TFinishResult r = folder.Finish(s);
    EXPECT_TRUE(PageText(folder, s).contains("action='" + GetParam().Action + "'"));
    QStringList warnings;
    for (const TOptinMessage& m : r.Messages)
        if (m.Type == mtWarning)
            warnings << m.Text;
    EXPECT_EQ(warnings,
              GetParam().Warning.isEmpty() ? QStringList() : QStringList{GetParam().Warning});
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ServiceHostSetting,
    testing::Values(HostCase{"Default", "", "https://www.aweber.com/scripts/addlead.pl", ""},
                    HostCase{"Set", "[Settings]\r\nServiceHostAWeber=127.0.0.1:8080\r\n",
                             "https://127.0.0.1:8080/scripts/addlead.pl", ""},
                    HostCase{"NoHostName",
                             "[Settings]\r\nServiceHostAWeber=evil.com/x'><script>\r\n",
                             "https://www.aweber.com/scripts/addlead.pl",
                             "The setting ServiceHostAWeber in tovik.ini is not a host name "
                             "(\"evil.com/x'><script>\"), so the form posts to www.aweber.com."},
                    HostCase{"Blank", "[Settings]\r\nServiceHostAWeber=\r\n",
                             "https://www.aweber.com/scripts/addlead.pl",
                             "The setting ServiceHostAWeber in tovik.ini is not a host name "
                             "(\"\"), so the form posts to www.aweber.com."},
                    HostCase{"OtherService", "[Settings]\r\nServiceHostEmailAces=a.b\r\n",
                             "https://www.aweber.com/scripts/addlead.pl", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

class ShippedPhp : public testing::TestWithParam<const char*> {};

TEST_P(ShippedPhp, PassesPhpLint) {
    ToolResult r =
        RunTool("php", {"-l", SourceFile(QString("programs/optin/files/templates/") + GetParam())});
    ASSERT_TRUE(r.Started);
    EXPECT_EQ(r.ExitCode, 0) << r.Output.toStdString() << r.Errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scripts, ShippedPhp,
                         testing::Values("zarvel.php", "zarvelplug.php", "zarvel_widget.php"),
                         [](const auto& Info) {
                             return QString(Info.param).remove('.').remove('_').toStdString();
                         });

class GeneratedPage : public testing::TestWithParam<TService> {};

TEST_P(GeneratedPage, PassesTidyWithoutErrors) {
    OptinFolder folder;
    TOptinSettings s = folder.Settings();
    s.Service = GetParam();
    s.SelectedOk = TAfterSuccess::Overlay;
    s.URLOverlay = "http://www.example.com/?a=1&b=2";
    folder.Finish(s);
    ToolResult r = RunTool("tidy", {"-q", "-e", folder.Output(s.Filename)});
    ASSERT_TRUE(r.Started);
    EXPECT_LT(r.ExitCode, 2) << r.Errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Services, GeneratedPage,
                         testing::Values(TService::EmailAces, TService::OneShoppingCart,
                                         TService::GetResponse, TService::QuickPayPro,
                                         TService::AWeber),
                         [](const auto& Info) { return std::to_string(int(Info.param)); });

} // namespace
