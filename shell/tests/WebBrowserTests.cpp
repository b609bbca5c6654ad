#include "BusyPage.h"
#include "EventWait.h"
#include "LocalHttpServer.h"
#include "MessageRecorder.h"
#include "QtPrinters.h"
#include "TempUserFolders.h"
#include "platform/WebBrowser.h"
#include "platform/WebScript.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QWebEnginePage>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int LoadTimeoutMs = 20000;
using TFieldSet = TWebBrowser::TFieldSet;

QByteArray Page(const QByteArray& Title, const QByteArray& Body = QByteArray()) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + Title +
           "</title></head><body>" + Body + "</body></html>";
}

const QByteArray FormBody = "<form><input name=\"subject\" id=\"subject\">"
                            "<textarea name=\"body\" id=\"body\"></textarea>"
                            "<select name=\"choice\"><option value=\"a\">A</option>"
                            "<option value=\"b\">B</option></select>"
                            "<input name=\"a&quot;b&lt;/script&gt;\" id=\"odd\">"
                            "<div name=\"notafield\"></div></form>";

class WebBrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"one", "two", "three"})
            Server.SetReply(QByteArray("/") + name, Page(name));
        Server.SetReply("/form", Page("form", FormBody));
        Browser = std::make_unique<TWebBrowser>("test-browser");
        Browser->resize(800, 600);
        Browser->show();
    }

    bool Open(const QString& Path) {
        Browser->Navigate(Server.Url(Path));
        return WaitLoaded(Path);
    }

    bool WaitLoaded(const QString& Path) {
        return WaitFor([&] { return Browser->url().path() == Path && !Browser->Busy(); },
                       LoadTimeoutMs);
    }

    QVariant Script(const QString& Text) {
        return RunScriptAndWait(Browser->page(), Text).value_or(QVariant());
    }
    QString FieldValue(const QString& Id) {
        return Script("document.getElementById(" + ScriptLiteral(Id) + ").value").toString();
    }

    TempUserFolders Folders;
    TLocalHttpServer Server;
    std::unique_ptr<TWebBrowser> Browser;
};

TEST_F(WebBrowserTest, HistoryGoesBackAndForwardInVisitOrder) {
    ASSERT_TRUE(Open("/one"));
    ASSERT_TRUE(Open("/two"));
    ASSERT_TRUE(Open("/three"));
    Browser->GoBack();
    EXPECT_TRUE(WaitLoaded("/two"));
    Browser->GoBack();
    EXPECT_TRUE(WaitLoaded("/one"));
    Browser->GoForward();
    EXPECT_TRUE(WaitLoaded("/two"));
    EXPECT_EQ(Browser->title(), "two");
}

TEST_F(WebBrowserTest, RefreshAsksTheServerAgain) {
    ASSERT_TRUE(Open("/one"));
    const qsizetype before = Server.RequestsTo("/one").size();
    Browser->Refresh();
    EXPECT_TRUE(WaitFor([&] { return Server.RequestsTo("/one").size() > before; }, LoadTimeoutMs));
}

TEST_F(WebBrowserTest, BusyWhileLoadingUntilStopped) {
    TScriptedReply slow = TScriptedReply::Text(Page("slow"));
    slow.NeverAnswer = true;
    Server.SetReply("/slow", slow);
    Browser->Navigate(Server.Url("/slow"));
    ASSERT_TRUE(WaitFor([&] { return Browser->Busy(); }, LoadTimeoutMs));
    Browser->Stop();
    EXPECT_TRUE(WaitFor([&] { return !Browser->Busy(); }, LoadTimeoutMs));
}

TEST_F(WebBrowserTest, ProgressEndsAtTheMaximum) {
    QList<QPair<int, int>> progress;
    QObject::connect(Browser.get(), &TWebBrowser::ProgressChange, [&](int Progress, int Max) {
        progress.append({Progress, Max});
    });
    ASSERT_TRUE(Open("/one"));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), qMakePair(100, 100));
}

TEST_F(WebBrowserTest, ProfileKeepsCookiesForTheNextBrowser) {
    TScriptedReply login = TScriptedReply::Text(Page("login"));
    login.Headers = {{"Set-Cookie", "session=kept; Max-Age=3600; Path=/"}};
    Server.SetReply("/login", login);
    ASSERT_TRUE(Open("/login"));
    Browser.reset();
    // The engine writes its cookie store in the background once the profile goes.
    const QString cookies = Folders.DataFolder() + "/tovik/browser/test-browser/Cookies";
    ASSERT_TRUE(WaitFor(
        [&] {
            QFile file(cookies);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("kept");
        },
        LoadTimeoutMs));
    Browser = std::make_unique<TWebBrowser>("test-browser");
    Server.ClearRequests();
    ASSERT_TRUE(Open("/one"));
    ASSERT_FALSE(Server.RequestsTo("/one").isEmpty());
    EXPECT_EQ(Server.RequestsTo("/one").last().Header("Cookie"), "session=kept");
}

// Texts that must reach a page's fields byte for byte.
const char* const FieldTexts[] = {"plain words", "\"double\" and 'single' quotes",
                                  "</script><script>alert(1)</script>",
                                  "back\\slash ${template} `tick`", "Grüße – пароль – 日本 🎉"};

class WebBrowserFieldTest : public WebBrowserTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(WebBrowserFieldTest, SetFieldValueReachesInputAndTextArea) {
    ASSERT_TRUE(Open("/form"));
    const QString text = QString::fromUtf8(GetParam());
    EXPECT_EQ(Browser->SetFieldValue("subject", text), TFieldSet::Set);
    EXPECT_EQ(Browser->SetFieldValue("body", text + "\nsecond line\n"), TFieldSet::Set);
    EXPECT_EQ(FieldValue("subject"), text);
    EXPECT_EQ(FieldValue("body"), text + "\nsecond line\n");
}

TEST_P(WebBrowserFieldTest, PasteReachesTheFocusedFieldAndRestoresTheClipboard) {
    ASSERT_TRUE(Open("/form"));
    const QString text = QString::fromUtf8(GetParam());
    QApplication::clipboard()->setText("what the user had");
    Script("document.getElementById('body').focus()");
    EXPECT_TRUE(Browser->PasteIntoFocusedField(text + "\nnext line"));
    EXPECT_EQ(FieldValue("body"), text + "\nnext line");
    Script("document.getElementById('subject').focus()");
    EXPECT_TRUE(Browser->PasteIntoFocusedField(text));
    EXPECT_EQ(FieldValue("subject"), text);
    EXPECT_EQ(QApplication::clipboard()->text(), "what the user had");
}

INSTANTIATE_TEST_SUITE_P(Texts, WebBrowserFieldTest, ::testing::ValuesIn(FieldTexts));

TEST_F(WebBrowserTest, PasteWithoutAFocusedFieldLeavesTheTextOnTheClipboard) {
    ASSERT_TRUE(Open("/form"));
    MessageRecorder recorder;
    QApplication::clipboard()->setText("what the user had");
    EXPECT_FALSE(Browser->PasteIntoFocusedField("not taken"));
    EXPECT_EQ(QApplication::clipboard()->text(), "not taken");
    ASSERT_EQ(recorder.Messages().size(), 1);
    EXPECT_TRUE(recorder.Texts().first().contains("on the clipboard"));
    EXPECT_EQ(FieldValue("subject"), "");
}

// Forum editors keep their fields in frames, often a document in design mode.
struct FramedFieldCase {
    const char* Name;
    const char* Frame;    // the frame's document, as the page's script reaches it
    const char* Focus;    // gives the field the focus
    const char* Contents; // reads the field back
};

void PrintTo(const FramedFieldCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

const QByteArray FramedFields =
    Page("fields", "<input id=\"subject\"><textarea id=\"body\"></textarea>"
                   "<div id=\"editor\" contenteditable=\"true\"></div>");

class WebBrowserFrameTest : public WebBrowserTest,
                            public ::testing::WithParamInterface<FramedFieldCase> {
  protected:
    QVariant InFrame(const QString& Frame, const QString& Script) {
        return this->Script("(function (d) { return " + Script + "; })(" + Frame + ")");
    }
};

// The design-mode document is a frame of the page; the fields sit in a frame of a frame.
TEST_P(WebBrowserFrameTest, PasteFillsTheFieldInAFrameOfTheSameSite) {
    Server.SetReply("/design", Page("design"));
    Server.SetReply("/inner", Page("inner", "<iframe src=\"/fields\"></iframe>"));
    Server.SetReply("/fields", FramedFields);
    Server.SetReply("/framed", Page("framed", "<iframe src=\"/design\"></iframe>"
                                              "<iframe src=\"/inner\"></iframe>"));
    ASSERT_TRUE(Open("/framed"));
    const QString frame = GetParam().Frame;
    ASSERT_TRUE(WaitFor(
        [&] {
            return InFrame("frames[1].frames[0].document", "d.readyState === 'complete'")
                       .toBool() &&
                   InFrame("frames[0].document", "d.readyState === 'complete'").toBool();
        },
        LoadTimeoutMs));
    InFrame("frames[0].document", "d.designMode = 'on'");
    InFrame(frame, GetParam().Focus);
    QApplication::clipboard()->setText("what the user had");
    EXPECT_TRUE(Browser->PasteIntoFocusedField("framed text"));
    EXPECT_EQ(InFrame(frame, GetParam().Contents).toString(), "framed text");
    EXPECT_EQ(QApplication::clipboard()->text(), "what the user had");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, WebBrowserFrameTest,
    ::testing::Values(
        FramedFieldCase{"input", "frames[1].frames[0].document",
                        "d.getElementById('subject').focus()", "d.getElementById('subject').value"},
        FramedFieldCase{"text area", "frames[1].frames[0].document",
                        "d.getElementById('body').focus()", "d.getElementById('body').value"},
        FramedFieldCase{"editable", "frames[1].frames[0].document",
                        "d.getElementById('editor').focus()",
                        "d.getElementById('editor').textContent"},
        FramedFieldCase{"design mode", "frames[0].document",
                        "(d.defaultView.focus(), d.body.focus())", "d.body.textContent"}));

// A frame of another site is closed to the page's scripts: a paste there goes
// unseen, so the text stays for the user to paste.
TEST_F(WebBrowserTest, PasteIntoAFrameOfAnotherSiteLeavesTheTextOnTheClipboard) {
    Server.SetReply("/fields", FramedFields);
    QString other = Server.Url("/fields").replace("127.0.0.1", "localhost");
    Server.SetReply("/framed", Page("framed", "<iframe src=\"" + other.toUtf8() + "\"></iframe>"));
    ASSERT_TRUE(Open("/framed"));
    ASSERT_TRUE(WaitFor([&] { return Script("frames.length === 1").toBool(); }, LoadTimeoutMs));
    Script("document.querySelector('iframe').focus()");
    MessageRecorder recorder;
    EXPECT_FALSE(Browser->PasteIntoFocusedField("framed text"));
    EXPECT_EQ(QApplication::clipboard()->text(), "framed text");
    EXPECT_EQ(recorder.Messages().size(), 1);
}

TEST_F(WebBrowserTest, SetFieldValueFindsOddNamesAndSelectionLists) {
    ASSERT_TRUE(Open("/form"));
    EXPECT_EQ(Browser->SetFieldValue("a\"b</script>", "odd"), TFieldSet::Set);
    EXPECT_EQ(FieldValue("odd"), "odd");
    EXPECT_EQ(Browser->SetFieldValue("choice", "b"), TFieldSet::Set);
    EXPECT_EQ(Script("document.getElementsByName('choice')[0].value").toString(), "b");
}

TEST_F(WebBrowserTest, SetFieldValueWithoutSuchFieldChangesNothing) {
    ASSERT_TRUE(Open("/form"));
    EXPECT_EQ(Browser->SetFieldValue("missing", "x"), TFieldSet::NoSuchField);
    EXPECT_EQ(Browser->SetFieldValue("notafield", "x"), TFieldSet::NoSuchField);
    EXPECT_EQ(Script("document.getElementsByName('notafield')[0].textContent").toString(), "");
}

TEST_F(WebBrowserTest, SetFieldValueWaitsForTheLoadingPage) {
    TScriptedReply late = TScriptedReply::Text(Page("late", FormBody));
    late.DelayMs = 500;
    Server.SetReply("/late", late);
    ASSERT_TRUE(Open("/one"));
    Browser->Navigate(Server.Url("/late"));
    ASSERT_TRUE(WaitFor([&] { return Browser->Busy(); }, LoadTimeoutMs));
    EXPECT_EQ(Browser->SetFieldValue("subject", "after the load"), TFieldSet::Set);
    EXPECT_EQ(Browser->url().path(), "/late");
    EXPECT_EQ(FieldValue("subject"), "after the load");
}

struct ScriptErrorCase {
    const char* Name;
    bool Shown;
    QByteArray Body;
    int Messages;
};

void PrintTo(const ScriptErrorCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class WebBrowserScriptErrorTest : public WebBrowserTest,
                                  public ::testing::WithParamInterface<ScriptErrorCase> {};

// The page's last script says when the page is done, errors or not.
TEST_P(WebBrowserScriptErrorTest, ReportsTheFirstUncaughtErrorOfAPage) {
    MessageRecorder recorder;
    Browser->SetShowScriptErrors(GetParam().Shown);
    Server.SetReply("/script",
                    Page("script", GetParam().Body + "<script>window.done = true;</script>"));
    ASSERT_TRUE(Open("/script"));
    ASSERT_TRUE(WaitFor([&] { return Script("window.done === true").toBool(); }, LoadTimeoutMs));
    WaitFor([&] { return recorder.Messages().size() > GetParam().Messages; }, 500);
    ASSERT_EQ(recorder.Messages().size(), GetParam().Messages);
    for (const RecordedMessage& message : recorder.Messages()) {
        EXPECT_EQ(message.Type, mtWarning);
        EXPECT_TRUE(message.Text.contains("noSuchFunction")) << message.Text.toStdString();
    }
}

const QByteArray FailingScript = "<script>noSuchFunction();</script>";

INSTANTIATE_TEST_SUITE_P(
    Cases, WebBrowserScriptErrorTest,
    ::testing::Values(ScriptErrorCase{"SilentByDefault", false, FailingScript, 0},
                      ScriptErrorCase{"Shown", true, FailingScript, 1},
                      ScriptErrorCase{"OncePerPage", true, FailingScript + FailingScript, 1},
                      ScriptErrorCase{"ConsoleOutputIsNoError", true,
                                      "<script>console.error('noSuchFunction');</script>", 0},
                      ScriptErrorCase{"CaughtErrorsStayQuiet", true,
                                      "<script>try { noSuchFunction(); } catch (e) {}</script>",
                                      0}));

TEST_F(WebBrowserTest, EachPageReportsItsOwnScriptError) {
    MessageRecorder recorder;
    Browser->SetShowScriptErrors(true);
    Server.SetReply("/script", Page("script", "<script>noSuchFunction();</script>"));
    ASSERT_TRUE(Open("/script"));
    ASSERT_TRUE(WaitFor([&] { return recorder.Messages().size() == 1; }, LoadTimeoutMs));
    Browser->Refresh();
    EXPECT_TRUE(WaitFor([&] { return recorder.Messages().size() == 2; }, LoadTimeoutMs));
}

// A page whose own script never lets go: each call gives up with a message,
// and the answers that come when the page goes are dropped.
TEST_F(WebBrowserTest, BusyPageGetsATimeLimitAndAMessage) {
    Browser = std::make_unique<TWebBrowser>("busy-browser");
    Browser->show();
    ASSERT_TRUE(Open("/form"));
    Script("document.getElementById('subject').focus()");
    ASSERT_TRUE(MakeBusy(Browser->page()));
    MessageRecorder recorder;
    QApplication::clipboard()->setText("what the user had");
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(Browser->SetFieldValue("subject", "x"), TFieldSet::NoAnswer);
    EXPECT_FALSE(Browser->PasteIntoFocusedField("y"));
    EXPECT_LT(took.elapsed(), 3 * ScriptTimeoutMs);
    EXPECT_EQ(recorder.Texts(), QStringList(2, PageNotAnsweringMessage));
    EXPECT_EQ(QApplication::clipboard()->text(), "what the user had");
    Browser.reset();
}

} // namespace
