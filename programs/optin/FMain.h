// The main form of tovik-optin: the shell's frame and the eight-page opt-in form wizard.
#pragma once

#include "FShell.h"
#include "UOptinForm.h"
#include "platform/WizardControls.h"

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMovie;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TClickLabel;

class TfrmMain : public TShellForm {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* Parent = nullptr);
    ~TfrmMain() override;

    void FormCreate() override;
    void FormResize() override;

    QStackedWidget* ntbMain = nullptr;
    QWidget* panWizard = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnLoad = nullptr;
    QPushButton* btnSave = nullptr;

    QLabel* lblWellcome = nullptr;

    QRadioButton* rbtTemplate = nullptr;
    QRadioButton* rbtcustom = nullptr;

    QRadioButton* opt[ServiceCount] = {}; // opt1 .. opt6
    QButtonGroup* grpService = nullptr;
    QLabel* lbl[7] = {};     // lbl1 .. lbl7
    QLineEdit* edit[7] = {}; // edit1 .. edit7

    QPlainTextEdit* memForm = nullptr;
    QPushButton* bsSkinButton1 = nullptr;

    QLineEdit* edtDomain = nullptr;
    QLineEdit* edtOutput = nullptr;
    QPushButton* btnBrowseOutput = nullptr;
    QLineEdit* edtFormName = nullptr;
    QLineEdit* edtWidth = nullptr;
    QLineEdit* edtHeight = nullptr;
    QRadioButton* rbtAjax = nullptr;
    QLabel* lblAjax = nullptr;
    QRadioButton* rbtNormal = nullptr;
    QLabel* lblNormal = nullptr;
    QButtonGroup* grpPostType = nullptr;

    QComboBox* cbxProgress = nullptr;
    TClickLabel* RxGIFAnimator1 = nullptr;
    QMovie* ProgressMovie = nullptr;
    QPushButton* btnInsert = nullptr;
    QPlainTextEdit* memWaiting = nullptr;
    QPlainTextEdit* memName = nullptr;
    QPlainTextEdit* memMail = nullptr;

    QRadioButton* rbtDisplayOk = nullptr;
    QPlainTextEdit* memTextOk = nullptr;
    QRadioButton* rbtOverlay = nullptr;
    QLineEdit* edtURLOverlay = nullptr;
    QLineEdit* edtWidthOverlay = nullptr;
    QLineEdit* edtHeightOverlay = nullptr;
    QRadioButton* rbtImage = nullptr;
    QLineEdit* edtImageOk = nullptr;
    QPushButton* btnBrowseImageOk = nullptr;
    QPlainTextEdit* memErrorMsg = nullptr;
    QButtonGroup* grpAfterSuccess = nullptr;

    QRadioButton* rbtSaveWeb = nullptr;
    QLineEdit* edtFilename = nullptr;
    QRadioButton* rbtClipboard = nullptr;
    QRadioButton* rbtWPPlugin = nullptr;
    QRadioButton* rbtWPWidget = nullptr;
    QLabel* lblWPBlog = nullptr;
    QLineEdit* edtWPBlog = nullptr;
    QPushButton* btnFinish = nullptr;
    QButtonGroup* grpOutput = nullptr;

    // Stands in for the file and folder dialogs (tests replace it); empty when cancelled.
    TChooseFile ChooseFile;
    QString FolderPickerStart; // where the folder picker opens

    TOptinSettings CurrentSettings() const;
    // Sets the controls in the order of the configuration file; a chosen radio
    // runs its handler as a click does.
    void ApplySettings(const TOptinSettings& S);

    bool SaveConfiguration(const QString& FileName);
    // False when the file does not exist or cannot be read; nothing is loaded then.
    bool LoadConfiguration(const QString& FileName);

  public slots:
    void btnStartClick();
    void btnNextClick();
    void btnBackClick();
    void ntbMainPageChanged();
    void ServiceClick(int Number); // opt1Click .. opt6Click
    void bsSkinButton1Click();
    void btnBrowseOutputClick();
    void cbxProgressChange();
    void btnInsertClick();
    void rbtDisplayOkClick();
    void rbtOverlayClick();
    void rbtImageClick();
    void btnBrowseImageOkClick();
    void rbtWPPluginClick();
    void btnFinishClick();
    void btnSaveClick();
    void btnLoadClick();

  private:
    void BuildButtons();
    void BuildWizard();
    QWidget* BuildWelcomePage();
    QWidget* BuildSourcePage();
    QWidget* BuildAccountPage();
    QWidget* BuildPastePage();
    QWidget* BuildDomainPage();
    QWidget* BuildMessagesPage();
    QWidget* BuildAfterSuccessPage();
    QWidget* BuildOutputPage();
    // Enables the fields of the after-success radio that is selected.
    void EnableAfterSuccessFields(TAfterSuccess Chosen);
    bool CheckPage(int Page);
    void Inform(const QString& Text);
};
