// The embedded web browser of the programs: scripts on, and a profile of its own
// that keeps cookies and logins between runs.
#pragma once

#include <QString>
#include <QWebEngineView>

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

    // Puts Text on the clipboard, runs the page's Paste into the focused field
    // and then gives the clipboard its old content back. False when no field
    // has the focus or the page took nothing.
    bool PasteIntoFocusedField(const QString& Text);
    // Waits for the page, then sets the first input, selection list or text
    // area named FieldName. False when the page has no such field.
    bool SetFieldValue(const QString& FieldName, const QString& Value);

    // Off by default: a page's script errors go unseen. When on, the first
    // uncaught one of each loaded page is reported in a message box; later
    // ones of that page are not, so a script failing in a loop cannot bury
    // the window in boxes.
    void SetShowScriptErrors(bool Show) { FShowScriptErrors = Show; }

  signals:
    void ProgressChange(int Progress, int ProgressMax);

  private:
    bool WaitForPage();
    void ScriptFailed(const QString& Message, int Line, const QString& Source);

    QWebEngineProfile* FProfile;
    bool FBusy = false;
    bool FShowScriptErrors = false;
    bool FScriptErrorShown = false;
};
