// The main form of tovik-copy: the shell's frame around the eight-step
// sales-page wizard.
#pragma once

#include "FShell.h"
#include "USalesPage.h"

#include <QStringList>
#include <functional>

// Forward declarations are enough because the header refers to these types by pointer.
class QCheckBox;
class QColorDialog;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolBar;
class QVBoxLayout;
class TColorComboBox;
class THtmlEditor;

// The style controls of one text block (features, testimonials, order link).
struct TBlockControls {
    // The struct does not own the controls; their Qt parents do. FeatureControls and its siblings
    // fill it by position.
    TColorComboBox* Color;
    TColorComboBox* BgColor;
    QComboBox* Name;
    QSpinBox* Size;
    QCheckBox* Bold;
    QCheckBox* Underline;
    QCheckBox* Italic;
};

// The form holds the wizard's controls as members, set while BuildWizard runs and owned by their
// Qt parents. Two files share it: one builds the controls, the other handles their events.
class TfrmMain : public TShellForm {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* Parent = nullptr);
    ~TfrmMain() override;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

    // Packed records, one per row of lbxFeatures and in the same order: caret, title, caret, body,
    // caret.
    QStringList FeatureList;
    // The same for lbxTestimonials, with name, website and content.
    QStringList TestimonialList;

    QStackedWidget* pgcMain = nullptr;
    // From the fifth step on, the sheet number differs from the step: sheets 6, 10, 11 and 12 are
    // steps 5 to 8.
    QWidget *bsSkinTabSheet1 = nullptr, *bsSkinTabSheet2 = nullptr, *bsSkinTabSheet3 = nullptr,
            *bsSkinTabSheet4 = nullptr, *bsSkinTabSheet6 = nullptr, *bsSkinTabSheet10 = nullptr,
            *bsSkinTabSheet11 = nullptr, *bsSkinTabSheet12 = nullptr;
    QWidget* panWizard = nullptr;
    // btnSave and btnLoad sit in the shell's button bar and Back and Next in panWizard, so all
    // four stay outside the pages.
    QPushButton *btnBack = nullptr, *btnNext = nullptr, *btnSave = nullptr, *btnLoad = nullptr;

    // Step 1
    QLineEdit *edtPageTitle = nullptr, *edtFullName = nullptr, *edtCurrentDate = nullptr;
    // A picture can be a path or an image URL; the Browse buttons fill in a path.
    QLineEdit *edtHeaderPicture = nullptr, *edtCoverPicture = nullptr, *edtFooterPicture = nullptr;
    QPushButton *bsSkinButton1 = nullptr, *bsSkinButton2 = nullptr, *bsSkinButton4 = nullptr;
    TColorComboBox* cbxMainBgColor = nullptr;
    // Steps 2, 3 and 6
    THtmlEditor *prfEditor1 = nullptr, *prfEditor2 = nullptr, *prfEditor3 = nullptr,
                *prfEditor10 = nullptr, *prfEditor11 = nullptr;
    // Numbered by editor tag, 1, 2, 3, 10 and 11. BuildToolBar sets these and the font lists below
    // through tables of member addresses.
    QToolBar *bsSkinToolBar1 = nullptr, *bsSkinToolBar2 = nullptr, *bsSkinToolBar3 = nullptr,
             *bsSkinToolBar10 = nullptr, *bsSkinToolBar11 = nullptr;
    QComboBox *cbxFontName1 = nullptr, *cbxFontName2 = nullptr, *cbxFontName3 = nullptr,
              *cbxFontName10 = nullptr, *cbxFontName11 = nullptr;
    QLineEdit* edtAttention = nullptr;
    // Step 4
    QLineEdit* edtFeatureTitle = nullptr;
    // memFeatureBody takes the input; memFeatureDetails is read-only and follows the selection in
    // lbxFeatures.
    QPlainTextEdit *memFeatureBody = nullptr, *memFeatureDetails = nullptr;
    QPushButton *btnCreateFeat = nullptr, *btnDeleteFeat = nullptr;
    QListWidget* lbxFeatures = nullptr;
    TColorComboBox *cbxFColor = nullptr, *cbxFBgColor = nullptr;
    QComboBox* cbxFName = nullptr;
    QSpinBox* cbxFSize = nullptr;
    QCheckBox *chkFBold = nullptr, *chkFUnderline = nullptr, *chkFItalic = nullptr;
    // Step 5
    QLineEdit *edtTestName = nullptr, *edtTestWebsite = nullptr;
    QPlainTextEdit *memTest = nullptr, *memTestDetails = nullptr;
    QPushButton *btnCreateTest = nullptr, *btnDeleteTest = nullptr;
    QListWidget* lbxTestimonials = nullptr;
    TColorComboBox *cbxTColor = nullptr, *cbxTBgColor = nullptr;
    QComboBox* cbxTName = nullptr;
    QSpinBox* cbxTSize = nullptr;
    QCheckBox *chkTBold = nullptr, *chkTUnderline = nullptr, *chkTItalic = nullptr;
    // Step 7
    QLineEdit *edtDirectLink = nullptr, *edtClickBankName = nullptr, *edtProductName = nullptr,
              *edtDescription = nullptr, *edtPaypalEmail = nullptr;
    QPlainTextEdit* memPaypalCode = nullptr;
    // These order style controls sit in a hidden box, yet SalesPage and SetSalesPage still use
    // them.
    TColorComboBox *cbxOBgColor = nullptr, *cbxOColor = nullptr;
    QComboBox* cbxOName = nullptr;
    QSpinBox* cbxOSize = nullptr;
    QCheckBox *chkOBold = nullptr, *chkOUnderline = nullptr, *chkOItalic = nullptr;
    // Step 8
    QLineEdit* edtFilename = nullptr;
    QPushButton *bsSkinButton3 = nullptr, *btnFinish = nullptr;
    // Hidden as well; its first entry stays selected and its item data names the template file.
    QComboBox* cbxTemplates = nullptr;
    QGroupBox* bsSkinGroupBox1 = nullptr;
    QLabel* Image1 = nullptr;

    // The first two choose pictures and the HTML output, the next two load and save
    // configurations.
    QFileDialog *bsSkinOpenPictureDialog1 = nullptr, *bsSkinSaveDialog1 = nullptr;
    QFileDialog *bsSkinOpenDialog1 = nullptr, *bsSkinSaveDialog2 = nullptr;
    // Shared by the text and background colour buttons of all five toolbars.
    QColorDialog* ColorDialog1 = nullptr;

    // Returns null for a tag other than 1, 2, 3, 10 or 11.
    THtmlEditor* GetEditorByTag(int Tag) const;
    void LoadTemplateList();
    QString GenerateSalesPage();
    // This and LoadConfiguration throw std::runtime_error when the file cannot be used, so call
    // them inside ReportFailure.
    void SaveConfiguration(const QString& FileName);
    void LoadConfiguration(const QString& FileName);
    // The wizard's fields as the generator and the configuration file see them.
    TSalesPage SalesPage() const;
    void SetSalesPage(const TSalesPage& Page);

  public slots:
    void btnNextClick();
    void btnBackClick();
    void bsSkinButton1Click();
    void bsSkinButton2Click();
    void bsSkinButton4Click();
    void bsSkinButton3Click();
    void btnCreateFeatClick();
    void btnDeleteFeatClick();
    void lbxFeaturesListBoxClick();
    void btnCreateTestClick();
    void btnDeleteTestClick();
    void lbxTestimonialsListBoxClick();
    void cbxTemplatesChange();
    void btnFinishClick();
    void btnSaveClick();
    void btnLoadClick();

    // Sender is the clicked control; its Tag property chooses the editor.
    void btnBold1Click(QObject* Sender);
    void btnItalic1Click(QObject* Sender);
    void btnUnderline1Click(QObject* Sender);
    void btnNumber1Click(QObject* Sender);
    void btnPlecas1Click(QObject* Sender);
    void btnOutdent1Click(QObject* Sender);
    void btnIdent1Click(QObject* Sender);
    void btnLeft1Click(QObject* Sender);
    void btnCenter1Click(QObject* Sender);
    void btnRight1Click(QObject* Sender);
    void btnAlign1Click(QObject* Sender);
    void btnFontColor1Click(QObject* Sender);
    void btnBGColor1Click(QObject* Sender);
    // Here Sender must be a QComboBox, since its current text is the argument.
    void cbxFontSize1Change(QObject* Sender);
    void cbxFontName1Change(QObject* Sender);

  private:
    // Runs once, from the constructor, before FormCreate.
    void BuildWizard();
    QWidget* BuildStep1();
    QWidget* BuildStep2();
    QWidget* BuildStep3();
    QWidget* BuildStep4();
    QWidget* BuildStep5();
    QWidget* BuildStep6();
    QWidget* BuildStep7();
    QWidget* BuildStep8();
    void BuildDialogs();
    // Names holds 14 entries: the font size list, then the 13 buttons in toolbar order.
    QToolBar* BuildToolBar(int Tag, const QStringList& Names);
    // Page must already have its QVBoxLayout.
    THtmlEditor* AddEditor(QWidget* Page, const QString& Caption, int Tag, const QString& Name);
    void FillFontLists();
    void UpdateWizardButtons();
    void BrowsePicture(QLineEdit* Edit);
    void RunCommand(QObject* Sender, const QString& Command, const QVariant& Argument = {});
    void RunColorCommand(QObject* Sender, const QString& Command);
    void ShowRecord(QListWidget* List, const QStringList& Records, QPlainTextEdit* Details);
    // Records must be the list shown by List, as one index addresses both.
    void DeleteRecord(QListWidget* List, QStringList& Records, QPlainTextEdit* Details,
                      const QString& Warning);
    void RebuildCaptions(QListWidget* List, const QString& Caption, int Count);
    void Warn(const QString& Text);
    void Inform(const QString& Text);
    // Runs Step; what it throws is shown to the user, and false returned.
    bool ReportFailure(const std::function<void()>& Step);
    void RunConfigDialog(QFileDialog* Dialog, void (TfrmMain::*Action)(const QString&),
                         const QString& Done);
    // Prefix goes into the object names: F gives cbxFColor and chkFBold.
    TBlockControls BuildBlockControls(QWidget* Page, const QString& Prefix, TColor BgColor,
                                      QWidget* Box);
    TBlockControls AddBlockBox(QWidget* Page, QVBoxLayout* Layout, const QString& Prefix,
                               TColor BgColor);
    TBlockControls FeatureControls() const;
    TBlockControls TestimonialControls() const;
    TBlockControls OrderControls() const;
    static TBlockStyle ReadBlock(const TBlockControls& Controls);
    static void WriteBlock(const TBlockControls& Controls, const TBlockStyle& Style);
};
