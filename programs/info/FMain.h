// The main form of tovik-info: the shell's frame and the four-step info-box wizard.
#pragma once

#include "FShell.h"
#include "UInfoBox.h"
#include "platform/WizardControls.h"

#include <QDateTime>
#include <QLocale>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TColorComboBox;
class TInfoPreview;

class TfrmMain : public TShellForm {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* Parent = nullptr);
    ~TfrmMain() override;

    void FormCreate() override;

    QStackedWidget* ntbMain = nullptr;
    QWidget* panWizard = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnLoad = nullptr;
    QPushButton* btnSave = nullptr;

    QSpinBox* edtBorder = nullptr;
    QSpinBox* edtWidth = nullptr;
    TColorComboBox* cbxBrdColor = nullptr;
    TColorComboBox* cbxHBgColor = nullptr;
    TColorComboBox* cbxHColor = nullptr;
    QComboBox* cbxHName = nullptr;
    QSpinBox* cbxHSize = nullptr;
    QCheckBox* chkHBold = nullptr;
    QCheckBox* chkHUnderline = nullptr;
    QCheckBox* chkHItalic = nullptr;
    TColorComboBox* cbxBBgColor = nullptr;
    TColorComboBox* cbxBColor = nullptr;
    QComboBox* cbxBName = nullptr;
    QSpinBox* cbxBSize = nullptr;
    QCheckBox* chkBBold = nullptr;
    QCheckBox* chkBUnderline = nullptr;
    QCheckBox* chkBItalic = nullptr;
    TInfoPreview* Preview = nullptr; // the shapes and labels of the preview

    QButtonGroup* grpTarget = nullptr;
    QRadioButton* rbtLink = nullptr;
    QLineEdit* edtLinkText = nullptr;
    QLineEdit* edtLinkURL = nullptr;
    QRadioButton* rbtImage = nullptr;
    QLineEdit* edtImage = nullptr;
    QPushButton* btnBrowseImage = nullptr;
    QRadioButton* rbtCell = nullptr;
    QRadioButton* rbtLayer = nullptr;

    QLineEdit* edtHeaderText = nullptr;
    QLineEdit* edtBoldText = nullptr;
    QPlainTextEdit* memBodyText = nullptr;

    QRadioButton* rbtSaveWeb = nullptr;
    QLineEdit* edtFilename = nullptr;
    QRadioButton* rbtClipboard = nullptr;
    QPlainTextEdit* memHead = nullptr;
    QPlainTextEdit* memElement = nullptr;
    QPushButton* btnFinish = nullptr;

    // Stand-ins that tests replace: the file dialogs, the clock and the regional settings.
    TChooseFile ChooseFile;
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
    QLocale Locale = QLocale::system();

    TInfoBoxSettings CurrentSettings() const;
    // Sets the controls, running their handlers as a user's change would.
    void ApplySettings(const TInfoBoxSettings& S);

    bool SaveConfiguration(const QString& FileName);
    // False when the file is missing; a bad value throws EConvertError after
    // the fields before it have reached the controls.
    bool LoadConfiguration(const QString& FileName);
    QString GenerateInfoBox(bool SampleMode);

  public slots:
    void btnNextClick();
    void btnBackClick();
    void ntbMainPageChanged();
    void rbtLinkClick();
    void btnBrowseImageClick();
    void btnFinishClick();
    void btnSaveClick();
    void btnLoadClick();
    // Every preview handler redraws the preview from the controls.
    void edtBorderChange() { RefreshPreview(); }
    void cbxBrdColorChange() { RefreshPreview(); }
    void cbxHBgColorChange() { RefreshPreview(); }
    void cbxHColorChange() { RefreshPreview(); }
    void cbxHNameChange() { RefreshPreview(); }
    void cbxHSizeChange() { RefreshPreview(); }
    void chkHBoldClick() { RefreshPreview(); }
    void chkHUnderlineClick() { RefreshPreview(); }
    void chkHItalicClick() { RefreshPreview(); }
    void cbxBBgColorChange() { RefreshPreview(); }
    void cbxBColorChange() { RefreshPreview(); }
    void cbxBNameChange() { RefreshPreview(); }
    void cbxBSizeChange() { RefreshPreview(); }
    void chkBBoldClick() { RefreshPreview(); }
    void chkBUnderlineClick() { RefreshPreview(); }
    void chkBItalicClick() { RefreshPreview(); }

  private:
    void BuildWizard();
    void BuildConfigButtons();
    QWidget* BuildSettingsPage();
    void BuildStyleColumn(QWidget* Page, int Left, const QString& Group, const QString& Heading,
                          TColor BgStart, TColorComboBox*& BgColor, TColorComboBox*& Color,
                          QComboBox*& FontName, QSpinBox*& FontSize, QCheckBox*& Bold,
                          QCheckBox*& Underline, QCheckBox*& Italic);
    QWidget* BuildTargetPage();
    QWidget* BuildContentPage();
    QWidget* BuildOutputPage();
    void ConnectPreview();
    void RefreshPreview();
    void ApplyStyle(const TTextStyle& S, TColorComboBox* BgColor, TColorComboBox* Color,
                    QComboBox* FontName, QSpinBox* FontSize, QCheckBox* Bold, QCheckBox* Underline,
                    QCheckBox* Italic);
};
