// The HTML editor in edit mode: a contenteditable page in the web engine,
// driven by the browser's editing commands and read back synchronously.
#pragma once

#include <QString>
#include <QVariant>
#include <QWebEngineView>

class THtmlEditor : public QWebEngineView {
    Q_OBJECT

  public:
    explicit THtmlEditor(QWidget* Parent = nullptr);

    // An editing command of document.execCommand ("Bold", "FontSize", ...) on the
    // selection or caret; ignored while the document is not ready, and reported
    // to the user when the page does not answer.
    void ExecCommand(const QString& Command, const QVariant& Argument = QVariant());
    // The whole document in the form the sales-copy files expect: the fixed
    // wrapper around the body, and "&nbsp;" as the body of an empty editor.
    // These and LoadSource throw std::runtime_error with the message for the
    // user when the page does not answer in time (a busy script in the text).
    QString DocumentHtml();
    QString BodyHtml();
    // A document or just the body's content.
    void LoadSource(const QString& Html);
    // Runs a script once the document is ready and waits for its result; throws
    // as DocumentHtml does.
    QVariant RunScript(const QString& Script);
    bool WaitReady(int TimeoutMs = 15000);

  private:
    bool FReady = false;
};
