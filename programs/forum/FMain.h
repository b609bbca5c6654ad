// The main form of tovik-forum: the message editor, the saved forum accounts and
// the browser pane that texts are moved into.
#pragma once

#include "FShell.h"
#include "UForums.h"

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TWebBrowser;

class TfrmMain : public TShellForm {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* Parent = nullptr);
    ~TfrmMain() override;

    void FormCreate() override;
    void FormDestroy() override;

    std::unique_ptr<TFMessages> Messages;
    std::unique_ptr<TForums> Forums;
    std::unique_ptr<TFormats> Formats;

    QPushButton* btnAutoInsert = nullptr;
    QLabel* lblAs = nullptr;
    QComboBox* cbxFormat = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnLoad = nullptr;

    QGroupBox* panEditor = nullptr;
    QLineEdit* edtSubject = nullptr;
    QPushButton* btnSPaste = nullptr;
    QPlainTextEdit* memBody = nullptr;
    QPushButton* btnBPaste = nullptr;

    QTabWidget* bsSkinPageControl1 = nullptr;
    QPushButton* btnAddURL = nullptr;
    QPushButton* btnRemoveURL = nullptr;
    QLineEdit* edtUsername = nullptr;
    QPushButton* btnUPaste = nullptr;
    QLineEdit* edtPassword = nullptr;
    QPushButton* btnWPaste = nullptr;
    QListWidget* lvwForums = nullptr;

    QGroupBox* panBrowser = nullptr;
    QLineEdit* edtURL = nullptr;
    QPushButton* bsSkinButton2 = nullptr;
    QToolButton* bsSkinSpeedButton1 = nullptr;
    QToolButton* bsSkinSpeedButton2 = nullptr;
    QToolButton* bsSkinSpeedButton4 = nullptr;
    QToolButton* bsSkinSpeedButton3 = nullptr;
    TWebBrowser* EmbeddedWB1 = nullptr;

    // The message formatted with the template at TemplateIndex (-1: as it is).
    QString ApplyFormat(const QString& Text, int TemplateIndex) const;
    // The template the chosen entry of the format list stands for.
    int ChosenTemplate() const;
    // The row of the selected account, or -1.
    int SelectedForum() const;

    // Rewrite the files after a change; a failure is shown.
    void SaveMessages();
    void SaveForums();
    // Names each account's password for a message.
    static QStringList PasswordNames(const QStringList& URLs);
    void ReportUnreadablePasswords();

    // Runs the Load Message dialog modally; tests answer it here instead of the user.
    std::function<void(class TfrmFMessages&)> ShowMessagesDialog;

  public slots:
    void btnSaveClick();
    void btnLoadClick();
    void btnPreviewClick();
    void btnCopyClick();
    void btnAutoInsertClick();
    void btnSPasteClick();
    void btnBPasteClick();
    void btnUPasteClick();
    void btnWPasteClick();
    void btnAddURLClick();
    void btnRemoveURLClick();
    void lvwForumsListBoxKeyDown(int Key);
    void lvwForumsListBoxClick();
    void lvwForumsListBoxDblClick();
    void edtUsernameChange();
    void edtPasswordChange();
    void bsSkinSpeedButton1Click();
    void bsSkinSpeedButton2Click();
    void bsSkinSpeedButton4Click();
    void bsSkinSpeedButton3Click();
    void bsSkinButton2Click();
    void edtURLKeyDown(int Key);

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void BuildButtonBar();
    QGroupBox* BuildEditor();
    QTabWidget* BuildForumsPage();
    QGroupBox* BuildBrowser();
    void ConnectHandlers();
    void LoadLists();
    // Runs a file step; a failure is shown, not passed on. With LastFailure, the
    // failure shown last is not shown again until a step succeeds.
    void ReportFileError(const std::function<void()>& Step, QString* LastFailure = nullptr);
    void StopWhenBusy();
    // Also without a selection the file is rewritten, as after every edit.
    void StoreInSelectedForum(QString TForum::*Field, const QString& Text);

    QString FForumsFailure;
};
