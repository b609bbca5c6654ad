#include "WebBrowser.h"

#include "MessageDialog.h"
#include "WebScript.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <functional>
#include <memory>

namespace {
constexpr int PageTimeoutMs = 30000;
constexpr int PasteTimeoutMs = 5000;

// Notes in the main window each paste into an editable field of the page or of
// any frame of the same site, so the caller sees whether the page took the text.
// Frames of other sites are closed to scripts; a paste there goes unseen.
const char* const ArmPasteScript = R"((function () {
  var root = window;
  function editable(e) {
    return !!e && (e.tagName === 'TEXTAREA' || e.isContentEditable === true ||
        (e.tagName === 'INPUT' && !/^(button|checkbox|radio|submit|reset|image|file|hidden)$/i.test(e.type)));
  }
  function arm(w) {
    var d = w.document;
    if (!d.tovikPasteArmed) {
      d.tovikPasteArmed = true;
      d.addEventListener('paste', function (event) {
        if (editable(event.target)) root.tovikPasted = true;
      }, true);
    }
    for (var i = 0; i < w.frames.length; i++)
      try { arm(w.frames[i]); } catch (e) {}
  }
  root.tovikPasted = false;
  arm(window);
  return true;
})())";

const char* const PasteNotSeenMessage =
    "The page did not take the text. Click into the field where it goes and try again; "
    "the text is on the clipboard, so you can also paste it there yourself.";

const char* const SetFieldScript = R"((function (name, value) {
  var f = document.getElementsByName(name)[0];
  if (!f || !/^(INPUT|SELECT|TEXTAREA)$/.test(f.tagName)) return false;
  f.value = value;
  return true;
}))";

QString ProfileFolder(const QString& ProfileName) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/tovik/browser/" + ProfileName;
}

std::unique_ptr<QMimeData> CopyOf(const QMimeData* Data) {
    auto copy = std::make_unique<QMimeData>();
    if (Data)
        for (const QString& format : Data->formats())
            copy->setData(format, Data->data(format));
    return copy;
}

// Passes on the page's uncaught script errors; other console output is the page's own.
class TBrowserPage : public QWebEnginePage {
  public:
    using TErrorSink = std::function<void(const QString&, int, const QString&)>;
    TBrowserPage(QWebEngineProfile* Profile, QObject* Parent, TErrorSink Sink)
        : QWebEnginePage(Profile, Parent), FSink(std::move(Sink)) {}

  protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel Level, const QString& Message,
                                  int Line, const QString& Source) override {
        if (Level == ErrorMessageLevel && Message.startsWith("Uncaught"))
            FSink(Message, Line, Source);
    }

  private:
    TErrorSink FSink;
};

void SpinEvents(int Ms) {
    QEventLoop loop;
    QTimer::singleShot(Ms, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

TWebBrowser::TWebBrowser(const QString& ProfileName, QWidget* Parent)
    : QWebEngineView(Parent), FProfile(new QWebEngineProfile(ProfileName, this)) {
    const QString folder = ProfileFolder(ProfileName);
    QDir().mkpath(folder);
    FProfile->setPersistentStoragePath(folder);
    FProfile->setCachePath(folder + "/cache");
    FProfile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    auto* page = new TBrowserPage(FProfile, this,
                                  [this](const QString& Message, int Line, const QString& Source) {
                                      ScriptFailed(Message, Line, Source);
                                  });
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    setPage(page);
    connect(this, &QWebEngineView::loadStarted, this, [this] {
        FBusy = true;
        FScriptErrorShown = false;
    });
    connect(this, &QWebEngineView::loadFinished, this, [this] { FBusy = false; });
    connect(this, &QWebEngineView::loadProgress, this,
            [this](int Progress) { emit ProgressChange(Progress, 100); });
}

TWebBrowser::~TWebBrowser() {
    // The page must go before the profile it uses.
    delete page();
}

void TWebBrowser::Navigate(const QString& Url) {
    load(QUrl::fromUserInput(Url));
}

void TWebBrowser::Stop() {
    stop();
}

void TWebBrowser::GoBack() {
    back();
}

void TWebBrowser::GoForward() {
    forward();
}

void TWebBrowser::Refresh() {
    reload();
}

// Shown once the page's call has returned, not from inside it.
void TWebBrowser::ScriptFailed(const QString& Message, int Line, const QString& Source) {
    if (!FShowScriptErrors || FScriptErrorShown)
        return;
    FScriptErrorShown = true;
    const QString text = QString("A script on this page has an error.\n\n%1\nLine %2 of %3")
                             .arg(Message)
                             .arg(Line)
                             .arg(Source);
    QTimer::singleShot(0, this,
                       [this, text] { TSkinMessage(this).MessageDlg(text, mtWarning, mbOK); });
}

bool TWebBrowser::WaitForPage() {
    if (!FBusy)
        return true;
    QEventLoop loop;
    QTimer::singleShot(PageTimeoutMs, &loop, &QEventLoop::quit);
    connect(this, &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    loop.exec();
    return !FBusy;
}

std::optional<QVariant> TWebBrowser::RunScript(const QString& Script, int TimeoutMs) {
    std::optional<QVariant> result = RunScriptAndWait(page(), Script, TimeoutMs);
    if (!result)
        TSkinMessage(this).MessageDlg(PageNotAnsweringMessage, mtWarning, mbOK);
    return result;
}

bool TWebBrowser::WaitForPaste() {
    QDeadlineTimer deadline(PasteTimeoutMs);
    while (!deadline.hasExpired()) {
        const auto remaining = static_cast<int>(deadline.remainingTime());
        std::optional<QVariant> pasted =
            RunScriptAndWait(page(), "window.tovikPasted === true", remaining);
        if (pasted && pasted->toBool())
            return true;
        SpinEvents(10);
    }
    return false;
}

bool TWebBrowser::PasteIntoFocusedField(const QString& Text) {
    if (!RunScript(ArmPasteScript))
        return false;
    QClipboard* clipboard = QApplication::clipboard();
    std::unique_ptr<QMimeData> saved = CopyOf(clipboard->mimeData());
    clipboard->setText(Text);
    page()->triggerAction(QWebEnginePage::Paste);
    if (!WaitForPaste()) {
        TSkinMessage(this).MessageDlg(PasteNotSeenMessage, mtWarning, mbOK);
        return false;
    }
    clipboard->setMimeData(saved.release());
    return true;
}

TWebBrowser::TFieldSet TWebBrowser::SetFieldValue(const QString& FieldName, const QString& Value) {
    if (!WaitForPage())
        return TFieldSet::NoSuchField;
    const QString script = QString::fromUtf8(SetFieldScript) + "(" + ScriptLiteral(FieldName) +
                           ", " + ScriptLiteral(Value) + ")";
    std::optional<QVariant> set = RunScript(script);
    if (!set)
        return TFieldSet::NoAnswer;
    return set->toBool() ? TFieldSet::Set : TFieldSet::NoSuchField;
}
