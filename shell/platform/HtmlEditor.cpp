#include "HtmlEditor.h"

#include "MessageDialog.h"
#include "WebScript.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <stdexcept>

namespace {
// No font on the body: the engine would copy it into inline styles as it edits.
const char* const EditorPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>body{margin:6px;"
    "min-height:calc(100vh - 12px);outline:none}</style></head>"
    "<body contenteditable=\"true\"></body></html>";

const char* const WrapperHead =
    "<html>\r\n<head>\r\n<title></title>\r\n<meta http-equiv=\"Content-Type\" "
    "content=\"text/html; charset=windows-1252\" />\r\n</head>\r\n<body>";
const char* const WrapperTail = "</body>\r\n</html>";

// The content between the body tags of a whole document, or the text itself.
QString BodyContent(const QString& Html) {
    qsizetype open = Html.indexOf("<body", 0, Qt::CaseInsensitive);
    if (open < 0)
        return Html;
    qsizetype start = Html.indexOf('>', open) + 1;
    qsizetype end = Html.lastIndexOf("</body>", -1, Qt::CaseInsensitive);
    return Html.mid(start, end < start ? -1 : end - start);
}
} // namespace

THtmlEditor::THtmlEditor(QWidget* Parent) : QWebEngineView(Parent) {
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    connect(this, &QWebEngineView::loadFinished, this, [this](bool Ok) {
        // Commands must write <b> and <font> rather than style attributes.
        page()->runJavaScript("document.execCommand('styleWithCSS', false, false);");
        FReady = Ok;
    });
    setHtml(QString::fromUtf8(EditorPage));
}

bool THtmlEditor::WaitReady(int TimeoutMs) {
    if (FReady)
        return true;
    QEventLoop loop;
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
    connect(this, &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    loop.exec();
    return FReady;
}

QVariant THtmlEditor::RunScript(const QString& Script) {
    if (!WaitReady())
        return QVariant();
    std::optional<QVariant> result = RunScriptAndWait(page(), Script);
    if (!result)
        throw std::runtime_error(PageNotAnsweringMessage);
    return *result;
}

void THtmlEditor::ExecCommand(const QString& Command, const QVariant& Argument) {
    if (!FReady)
        return;
    try {
        RunScript("document.body.focus(); document.execCommand(" + ScriptLiteral(Command) +
                  ", false, " + ScriptLiteral(Argument.isValid() ? Argument : QVariant("")) + ");");
    } catch (const std::runtime_error& e) {
        TSkinMessage(this).MessageDlg(QString::fromUtf8(e.what()), mtWarning, mbOK);
    }
}

QString THtmlEditor::BodyHtml() {
    // The engine leaves a lone <br> behind when the user clears the editor.
    QString body = RunScript("document.body.innerHTML").toString();
    if (body == "<br>")
        body.clear();
    return body.isEmpty() ? QStringLiteral("&nbsp;") : body;
}

QString THtmlEditor::DocumentHtml() {
    return QString::fromUtf8(WrapperHead) + BodyHtml() + QString::fromUtf8(WrapperTail);
}

void THtmlEditor::LoadSource(const QString& Html) {
    RunScript("document.body.innerHTML = " + ScriptLiteral(BodyContent(Html)) + ";");
}
