// The embedded web browser of the programs: scripts on, and a profile of its own
// that keeps cookies and logins between runs.
#pragma once

#include "WebScript.h"

#include <QString>
#include <QWebEngineView>
#include <optional>

class QWebEngineProfile;

class TWebBrowser : public QWebEngineView {
    Q_OBJECT

  public:
    // The profile lives in the user's data folder under ProfileName.
    explicit TWebBrowser(const QString& ProfileName, QWidget* Parent = nullptr);
    ~TWebBrowser() override;

    // Callers pass only addresses they mean to open.
    void Navigate(const QString& Url);
    bool Busy() const { return FBusy; }
    void Stop();
    void GoBack();
    void GoForward();
    void Refresh();

    // Puts Text on the clipboard and runs the page's Paste into the focused
    // field. Once the page is seen taking it, the clipboard gets its old content
    // back; otherwise the user is told, the text stays on the clipboard and the
    // answer is false. False too, with a message, when the page does not answer.
    bool PasteIntoFocusedField(const QString& Text);
    // Waits for the page, then sets the first input, selection list or text
    // area named FieldName. The user is told when the page did not answer.
    enum class TFieldSet { Set, NoSuchField, NoAnswer };
    TFieldSet SetFieldValue(const QString& FieldName, const QString& Value);

    // Off by default: a page's script errors go unseen. When on, the first
    // uncaught one of each loaded page is reported in a message box; later
    // ones of that page are not, so a script failing in a loop cannot bury
    // the window in boxes.
    void SetShowScriptErrors(bool Show) { FShowScriptErrors = Show; }

  signals:
    void ProgressChange(int Progress, int ProgressMax);

  private:
    bool WaitForPage();
    // The page's answer, or nothing after telling the user that it did not answer.
    std::optional<QVariant> RunScript(const QString& Script, int TimeoutMs = ScriptTimeoutMs);
    bool WaitForPaste();
    void ScriptFailed(const QString& Message, int Line, const QString& Source);

    QWebEngineProfile* FProfile;
    bool FBusy = false;
    bool FShowScriptErrors = false;
    bool FScriptErrorShown = false;
};
