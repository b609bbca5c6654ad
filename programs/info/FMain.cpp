/*
 * Builds the window of a four-page wizard that collects the settings of an info box, previews it
 * and generates its code. The constructor makes the controls, connects the preview and then runs
 * FormCreate, which shows the first page. The controls themselves hold the state: CurrentSettings
 * reads them into one record, from which the preview, the saved configuration and the generated
 * code are made. ApplySettings carries loaded values back into the controls. Failed loading
 * travels up as a return value or as EConvertError, and the click handlers turn it into a message.
 */
#include "FMain.h"

#include "InfoPreview.h"
#include "UInfoConfig.h"
#include "platform/ColorComboBox.h"
#include "platform/FontFamilies.h"
#include "platform/Memo.h"
#include "platform/MemoText.h"
#include "platform/MessageDialog.h"
#include "platform/NumericEdit.h"
#include "platform/TextFile.h"
#include "platform/WizardControls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A free function, because the base class needs these values before any member of the form exists.
TShellProgram ProgramData() {
    TShellProgram p;
    p.Name = "tovik-info";
    p.Caption = "Info Tovik";
    p.ClientWidth = 862;
    p.ClientHeight = 670;
    p.AppVersion = "2.0";
    p.UpdateWord = "info";
    p.CanMaximize = false;
    return p;
}

const QString SettingsFilter = "Settings files (*.set)|*.set";
const QString ImageFilter = "Image files (*.gif, *.jpg)|*.gif;*.jpg";
const QString UploadReminder =
    "Please don't forget to also upload the info.js and infostyle.css files located in the "
    "Output folder.";
// The success messages break their lines with LF and then CR.
const QString MessageBreak = "\n\r";

QSpinBox* NumberEdit(QWidget* Page, const QString& Name, TRange Range, int Value, bool Buttons) {
    auto* edit = Named(new TNumericEdit(Page), Name);
    // The range is set first because a spin box clamps a value to the range it has at that moment.
    edit->setRange(Range.Min, Range.Max);
    edit->setValue(Value);
    if (!Buttons)
        edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return edit;
}

QComboBox* FontBox(QWidget* Page) {
    auto* box = new QComboBox(Page);
    const QStringList families = InstalledFontFamilies();
    box->addItems(families);
    // In a box that can't be edited, setCurrentText selects an entry only if the text equals one;
    // otherwise the selection stays as it is.
    box->setCurrentText(InstalledFontFor("Arial", families));
    return box;
}

// The page is the parent and owns the edit, so the caller must not delete the pointer it gets.
QLineEdit* AddEdit(QWidget* Page, const char* Name, const QString& Label, int Top) {
    AddLabel(Page, Label, 40, Top);
    auto* edit = Named(new QLineEdit(Page), Name);
    edit->setGeometry(170, Top, 420, 22);
    return edit;
}

QPlainTextEdit* AddMemo(QWidget* Page, const char* Name, const QRect& Bounds) {
    auto* memo = Named(new TMemo(Page), Name);
    memo->setGeometry(Bounds);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

QRadioButton* AddRadio(QWidget* Page, const char* Name, const QString& Text, int Top) {
    auto* radio = Named(new QRadioButton(Text, Page), Name);
    radio->setGeometry(20, Top, 820, 22);
    return radio;
}

} // namespace

TfrmMain::TfrmMain(QWidget* Parent) : TShellForm(ProgramData(), Parent) {
    // The file dialogs of this form go through this member, so replacing it replaces the dialogs.
    // The callers take an empty name as cancelled.
    ChooseFile = [this](TFileDialogKind Kind, const QString& Title, const QString& Filter) {
        return ShowFileDialog(this, Kind, Title, Filter);
    };
    BuildConfigButtons();
    BuildWizard();
    // FormCreate uses the page stack and the wizard buttons, so it can run only after BuildWizard
    // has made them.
    FormCreate();
}

// FormDestroy still finds the widgets alive: Qt deletes the children only in the base class
// destructors, which run after this body.
TfrmMain::~TfrmMain() {
    FormDestroy();
}

void TfrmMain::FormCreate() {
    TShellForm::FormCreate();
    panWizard->show();
    btnBack->setEnabled(false);
    btnNext->setEnabled(true);
    // Through page 2 to page 1, so the page handler runs for the first page.
    ntbMain->setCurrentIndex(1);
    // Setting index 0 alone would send no signal, since the first page added to a stack is already
    // current.
    ntbMain->setCurrentIndex(0);
}

void TfrmMain::BuildConfigButtons() {
    btnLoad = Named(new QPushButton("Load Configuration", panButtons), "btnLoad");
    btnSave = Named(new QPushButton("Save Configuration", panButtons), "btnSave");
    ButtonBarLayout()->insertWidget(2, btnLoad);
    ButtonBarLayout()->insertWidget(3, btnSave);
    connect(btnLoad, &QPushButton::clicked, this, &TfrmMain::btnLoadClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmMain::btnSaveClick);
}

void TfrmMain::BuildWizard() {
    auto* area = new QVBoxLayout(ProgramArea());
    area->setContentsMargins(0, 0, 0, 0);
    ntbMain = Named(new QStackedWidget(ProgramArea()), "ntbMain");
    // The braced list is evaluated from left to right, and its order gives the page indexes 0 to 3
    // that Back and Next step through.
    for (QWidget* page :
         {BuildSettingsPage(), BuildTargetPage(), BuildContentPage(), BuildOutputPage()})
        ntbMain->addWidget(page);
    // Connected only after the pages are in: adding the first page already changes the current
    // index, and the handler would then use btnBack and btnNext, which are made further down.
    connect(ntbMain, &QStackedWidget::currentChanged, this, &TfrmMain::ntbMainPageChanged);
    area->addWidget(ntbMain, 1);

    panWizard = Named(new QWidget(ProgramArea()), "panWizard");
    auto* buttons = new QHBoxLayout(panWizard);
    btnBack = Named(new QPushButton("Back", panWizard), "btnBack");
    btnNext = Named(new QPushButton("Next", panWizard), "btnNext");
    btnBack->setEnabled(false);
    btnNext->setEnabled(false);
    buttons->addStretch();
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    connect(btnBack, &QPushButton::clicked, this, &TfrmMain::btnBackClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmMain::btnNextClick);
    panWizard->hide();
    area->addWidget(panWizard);
    // Needs the controls of the finished pages. As the start values were set before this, none of
    // them reaches a handler, and the single refresh that follows brings them into the preview.
    ConnectPreview();
    RefreshPreview();
}

QWidget* TfrmMain::BuildSettingsPage() {
    auto* page = Named(new QWidget, "Page1");
    AddHeading(page, "Step 1: Info Box Settings");
    AddLabel(page, "Box Border Width:", 20, 48);
    edtBorder = NumberEdit(page, "edtBorder", BorderRange, 1, false);
    edtBorder->setGeometry(150, 48, 50, 22);
    AddLabel(page, "pixels", 206, 48, 60);
    AddLabel(page, "Box Width:", 300, 48, 80);
    edtWidth = NumberEdit(page, "edtWidth", WidthRange, 0, false);
    edtWidth->setGeometry(380, 48, 60, 22);
    AddLabel(page, "pixels (0 pixels means autosize)", 446, 48, 250);
    AddLabel(page, "Box Border Color:", 20, 78);
    cbxBrdColor = new TColorComboBox("cbxBrdColor", 0x000000, page);
    cbxBrdColor->setGeometry(150, 78, 180, 22);
    // Both columns come from one method; the letter H or B goes into the object names, such as
    // "cbxHBgColor" and "chkBBold".
    BuildStyleColumn(page, 20, "H", "Header Settings", 0x99E2FB, cbxHBgColor, cbxHColor, cbxHName,
                     cbxHSize, chkHBold, chkHUnderline, chkHItalic);
    BuildStyleColumn(page, 440, "B", "Body Settings", 0xD9FFFF, cbxBBgColor, cbxBColor, cbxBName,
                     cbxBSize, chkBBold, chkBUnderline, chkBItalic);
    Preview = Named(new TInfoPreview(QRect(240, 276, 600, 130), page), "Preview");
    return page;
}

// The controls are handed back through references to the form's own pointers, so each call fills a
// set of seven members. The caller must pass the members that match the group letter, because
// CurrentSettings and ApplySettings use them as the header or body set.
void TfrmMain::BuildStyleColumn(QWidget* Page, int Left, const QString& Group,
                                const QString& Heading, TColor BgStart, TColorComboBox*& BgColor,
                                TColorComboBox*& Color, QComboBox*& FontName, QSpinBox*& FontSize,
                                QCheckBox*& Bold, QCheckBox*& Underline, QCheckBox*& Italic) {
    QLabel* heading = AddLabel(Page, Heading, Left, 110);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    const int controlLeft = Left + 130, width = 230;
    AddLabel(Page, "Background Color:", Left, 136);
    BgColor = new TColorComboBox("cbx" + Group + "BgColor", BgStart, Page);
    BgColor->setGeometry(controlLeft, 136, width, 22);
    AddLabel(Page, "Fore Color:", Left, 164);
    Color = new TColorComboBox("cbx" + Group + "Color", 0x000000, Page);
    Color->setGeometry(controlLeft, 164, width, 22);
    AddLabel(Page, "Font Name:", Left, 192);
    FontName = Named(FontBox(Page), "cbx" + Group + "Name");
    FontName->setGeometry(controlLeft, 192, width, 22);
    AddLabel(Page, "Font Size:", Left, 220);
    FontSize = NumberEdit(Page, "cbx" + Group + "Size", FontSizeRange, 11, true);
    FontSize->setGeometry(controlLeft, 220, 60, 22);
    AddLabel(Page, "Font Style:", Left, 248);
    Bold = Named(new QCheckBox("Bold", Page), "chk" + Group + "Bold");
    Underline = Named(new QCheckBox("Underline", Page), "chk" + Group + "Underline");
    Italic = Named(new QCheckBox("Italic", Page), "chk" + Group + "Italic");
    // Each box as wide as its caption needs, so that no caption runs into the next box.
    int x = controlLeft;
    for (QCheckBox* box : {Bold, Underline, Italic}) {
        box->setGeometry(x, 248, box->sizeHint().width(), 22);
        // The next box starts 16 pixels behind this one: a box 50 wide at 150 puts the next at
        // 216.
        x += box->width() + 16;
    }
}

QWidget* TfrmMain::BuildTargetPage() {
    auto* page = Named(new QWidget, "Page2");
    AddHeading(page, "Step 2: Select the target element for your Info Box");
    rbtLink =
        AddRadio(page, "rbtLink", "Link anchor (This option creates the info box over a link)", 56);
    edtLinkText = AddEdit(page, "edtLinkText", "Link Text:", 84);
    edtLinkURL = AddEdit(page, "edtLinkURL", "Link URL:", 112);
    rbtImage = AddRadio(page, "rbtImage",
                        "Image (This option creates the info box over an image. Select a local "
                        "image or enter an image url)",
                        150);
    edtImage = AddEdit(page, "edtImage", "Image Source:", 178);
    btnBrowseImage = Named(new QPushButton("Browse", page), "btnBrowseImage");
    btnBrowseImage->setGeometry(600, 177, 80, 24);
    rbtCell = AddRadio(page, "rbtCell",
                       "Table Cell (This option creates the info box over a html table cell, for "
                       "example an specific <td> tag)",
                       216);
    rbtLayer = AddRadio(page, "rbtLayer",
                        "Layer (This option creates the info box over a division layer, for "
                        "example an specific <div> tag)",
                        246);
    grpTarget = new QButtonGroup(page);
    // The ids count up from TTarget::Link in the order of the list below, so that list must follow
    // the order of the enum: CurrentSettings casts the checked id back to TTarget, and
    // ApplySettings looks a button up by it.
    int id = int(TTarget::Link);
    for (QRadioButton* radio : {rbtLink, rbtImage, rbtCell, rbtLayer}) {
        grpTarget->addButton(radio, id++);
        connect(radio, &QRadioButton::toggled, this, &TfrmMain::rbtLinkClick);
    }
    // One button has to be checked from the start, since checkedId gives -1 for none, which is no
    // target.
    rbtLink->setChecked(true);
    connect(btnBrowseImage, &QPushButton::clicked, this, &TfrmMain::btnBrowseImageClick);
    rbtLinkClick();
    return page;
}

QWidget* TfrmMain::BuildContentPage() {
    auto* page = Named(new QWidget, "Page3");
    AddHeading(page, "Step 3: Enter the content for your Info Box");
    edtHeaderText = AddEdit(page, "edtHeaderText", "Header Text:", 56);
    edtBoldText = AddEdit(page, "edtBoldText", "Title Text:", 86);
    AddLabel(page, "Body Text:", 40, 116);
    memBodyText = AddMemo(page, "memBodyText", QRect(170, 116, 420, 180));
    return page;
}

QWidget* TfrmMain::BuildOutputPage() {
    auto* page = Named(new QWidget, "Page4");
    AddHeading(page, "Congratulations! You are ready to use your Info Box. Select what you want "
                     "to do with your code.");
    rbtSaveWeb = AddRadio(page, "rbtSaveWeb", "Save as sample web page", 52);
    edtFilename = AddEdit(page, "edtFilename", "Output filename:", 78);
    edtFilename->setText("infoboxsample.htm");
    rbtClipboard = AddRadio(page, "rbtClipboard",
                            "List code here so you can copy and paste in your html editor. ", 108);
    // Once one button is checked, the group keeps exactly one checked, which lets CurrentSettings
    // test rbtClipboard alone.
    auto* output = new QButtonGroup(page);
    output->addButton(rbtSaveWeb, int(TOutputFormat::SaveWeb));
    output->addButton(rbtClipboard, int(TOutputFormat::Clipboard));
    rbtSaveWeb->setChecked(true);
    AddLabel(page, "Paste the following to your header section (in between <head>...</head>).", 40,
             134, 700);
    memHead = AddMemo(page, "memHead", QRect(40, 156, 780, 56));
    memHead->setReadOnly(true);
    // This text does not depend on the settings, so it is filled in once; memElement stays empty
    // until GenerateInfoBox writes the code to it.
    memHead->setPlainText(HeadLines().join(u'\n'));
    AddLabel(page,
             "Paste the following code where you want the target element appear on your webpage",
             40, 218, 700);
    memElement = AddMemo(page, "memElement", QRect(40, 240, 780, 110));
    btnFinish = Named(new QPushButton("Finish", page), "btnFinish");
    btnFinish->setGeometry(740, 360, 80, 28);
    connect(btnFinish, &QPushButton::clicked, this, &TfrmMain::btnFinishClick);
    return page;
}

// The small lambdas fix the signal for each kind of control, so that the list below pairs only
// control and handler. Border and width share a handler.
void TfrmMain::ConnectPreview() {
    auto onValue = [this](QSpinBox* Edit, void (TfrmMain::*Handler)()) {
        connect(Edit, &QSpinBox::valueChanged, this, Handler);
    };
    auto onColor = [this](TColorComboBox* Box, void (TfrmMain::*Handler)()) {
        connect(Box, &TColorComboBox::colorChanged, this, Handler);
    };
    auto onFont = [this](QComboBox* Box, void (TfrmMain::*Handler)()) {
        // This signal also comes with index -1, when a loaded font is not installed and the
        // selection is cleared.
        connect(Box, &QComboBox::currentIndexChanged, this, Handler);
    };
    auto onCheck = [this](QCheckBox* Box, void (TfrmMain::*Handler)()) {
        connect(Box, &QCheckBox::toggled, this, Handler);
    };
    onValue(edtBorder, &TfrmMain::edtBorderChange);
    onValue(edtWidth, &TfrmMain::edtBorderChange);
    onColor(cbxBrdColor, &TfrmMain::cbxBrdColorChange);
    onColor(cbxHBgColor, &TfrmMain::cbxHBgColorChange);
    onColor(cbxHColor, &TfrmMain::cbxHColorChange);
    onFont(cbxHName, &TfrmMain::cbxHNameChange);
    onValue(cbxHSize, &TfrmMain::cbxHSizeChange);
    onCheck(chkHBold, &TfrmMain::chkHBoldClick);
    onCheck(chkHUnderline, &TfrmMain::chkHUnderlineClick);
    onCheck(chkHItalic, &TfrmMain::chkHItalicClick);
    onColor(cbxBBgColor, &TfrmMain::cbxBBgColorChange);
    onColor(cbxBColor, &TfrmMain::cbxBColorChange);
    onFont(cbxBName, &TfrmMain::cbxBNameChange);
    onValue(cbxBSize, &TfrmMain::cbxBSizeChange);
    onCheck(chkBBold, &TfrmMain::chkBBoldClick);
    onCheck(chkBUnderline, &TfrmMain::chkBUnderlineClick);
    onCheck(chkBItalic, &TfrmMain::chkBItalicClick);
}

void TfrmMain::RefreshPreview() {
    Preview->SetGeometry(ComputePreview(CurrentSettings()));
}

TInfoBoxSettings TfrmMain::CurrentSettings() const {
    auto style = [](TColorComboBox* BgColor, TColorComboBox* Color, QComboBox* Name, QSpinBox* Size,
                    QCheckBox* Bold, QCheckBox* Underline, QCheckBox* Italic) {
        // Filled by position: the values must stand in the order of the TTextStyle fields, and a
        // swap among the three flags would still compile.
        return TTextStyle{
            BgColor->SelectedColor(), Color->SelectedColor(), Name->currentText(), Size->value(),
            Bold->isChecked(),        Underline->isChecked(), Italic->isChecked()};
    };
    TInfoBoxSettings s;
    s.Border = edtBorder->value();
    s.Width = edtWidth->value();
    s.BrdColor = cbxBrdColor->SelectedColor();
    s.Header =
        style(cbxHBgColor, cbxHColor, cbxHName, cbxHSize, chkHBold, chkHUnderline, chkHItalic);
    s.Body = style(cbxBBgColor, cbxBColor, cbxBName, cbxBSize, chkBBold, chkBUnderline, chkBItalic);
    s.Target = TTarget(grpTarget->checkedId());
    s.LinkText = edtLinkText->text();
    s.LinkURL = edtLinkURL->text();
    s.Image = edtImage->text();
    s.HeaderText = edtHeaderText->text();
    s.BoldText = edtBoldText->text();
    s.BodyText = MemoTextLF(memBodyText);
    s.OutputFormat = rbtClipboard->isChecked() ? TOutputFormat::Clipboard : TOutputFormat::SaveWeb;
    s.Output = edtFilename->text();
    return s;
}

void TfrmMain::ApplyStyle(const TTextStyle& S, TColorComboBox* BgColor, TColorComboBox* Color,
                          QComboBox* FontName, QSpinBox* FontSize, QCheckBox* Bold,
                          QCheckBox* Underline, QCheckBox* Italic) {
    BgColor->SetSelectedColor(S.BgColor);
    Color->SetSelectedColor(S.Color);
    // MatchFixedString compares whole names without regard to case. A font that is not installed
    // gives -1, which clears the box, and CurrentSettings then reads an empty font name.
    FontName->setCurrentIndex(FontName->findText(S.FontName, Qt::MatchFixedString));
    FontSize->setValue(S.FontSize);
    Underline->setChecked(S.Underline);
    Italic->setChecked(S.Italic);
    Bold->setChecked(S.Bold);
}

// A setter that changes a connected control sends its signal at once, so handlers run while the
// form is only partly filled; they have to cope with a mix of old and new values.
void TfrmMain::ApplySettings(const TInfoBoxSettings& S) {
    edtBorder->setValue(S.Border);
    cbxBrdColor->SetSelectedColor(S.BrdColor);
    ApplyStyle(S.Header, cbxHBgColor, cbxHColor, cbxHName, cbxHSize, chkHBold, chkHUnderline,
               chkHItalic);
    ApplyStyle(S.Body, cbxBBgColor, cbxBColor, cbxBName, cbxBSize, chkBBold, chkBUnderline,
               chkBItalic);
    // A change of button also runs rbtLinkClick, which enables the matching edits. S.Target must
    // be one of the ids from BuildTargetPage, as button gives null for any other.
    grpTarget->button(int(S.Target))->setChecked(true);
    edtLinkText->setText(S.LinkText);
    edtLinkURL->setText(S.LinkURL);
    edtImage->setText(S.Image);
    edtHeaderText->setText(S.HeaderText);
    memBodyText->setPlainText(S.BodyText);
    (S.OutputFormat == TOutputFormat::Clipboard ? rbtClipboard : rbtSaveWeb)->setChecked(true);
    edtFilename->setText(S.Output);
}

// No bounds are checked here: the page handler has disabled the button on the last page.
void TfrmMain::btnNextClick() {
    ntbMain->setCurrentIndex(ntbMain->currentIndex() + 1);
}

void TfrmMain::btnBackClick() {
    ntbMain->setCurrentIndex(ntbMain->currentIndex() - 1);
}

void TfrmMain::ntbMainPageChanged() {
    btnBack->setEnabled(ntbMain->currentIndex() != 0);
    // With four pages the last index is 3, where Next goes off; Back goes off at 0.
    btnNext->setEnabled(ntbMain->currentIndex() != ntbMain->count() - 1);
}

// A change of target sends two toggled signals, one from the button going off and one from the
// button going on. Reading the buttons instead of the signal's argument makes the result the same
// however often it runs.
void TfrmMain::rbtLinkClick() {
    edtImage->setEnabled(rbtImage->isChecked());
    btnBrowseImage->setEnabled(rbtImage->isChecked());
    edtLinkText->setEnabled(rbtLink->isChecked());
    edtLinkURL->setEnabled(rbtLink->isChecked());
}

void TfrmMain::btnBrowseImageClick() {
    QString file = ChooseFile(TFileDialogKind::Open, "Open file", ImageFilter);
    if (!file.isEmpty())
        edtImage->setText(file);
}

// Passes the current settings to the global function of the same name and reports the result. An
// empty string means failure, which btnFinishClick relies on. With SampleMode the message names
// the saved page; without it the code is also shown in memElement.
QString TfrmMain::GenerateInfoBox(bool SampleMode) {
    TInfoBoxSettings s = CurrentSettings();
    TGenerateResult r = ::GenerateInfoBox(s, SampleMode, AppPath, Clock(), Locale);
    if (!r.FolderMade) {
        msgMain->MessageDlg("Can't create the output folder! Check the output path you provided.",
                            mtError, mbOK);
        return QString();
    }
    if (!r.WriteError.isEmpty()) {
        msgMain->MessageDlg("Can't write the file " + r.WriteError, mtError, mbOK);
        return QString();
    }
    const QString element = AsciiWebPage(r.Element);
    if (SampleMode) {
        msgMain->MessageDlg("You have successful saved your file as:" + MessageBreak + r.Folder +
                                "/" + s.Output + MessageBreak + UploadReminder,
                            mtInformation, mbOK);
    } else {
        memElement->setPlainText(element);
        msgMain->MessageDlg("You have successful generate your code!" + MessageBreak +
                                UploadReminder,
                            mtInformation, mbOK);
    }
    return element;
}

void TfrmMain::btnFinishClick() {
    if (rbtSaveWeb->isChecked()) {
        // Only this branch checks the file name; one made of spaces alone counts as missing, and
        // nothing is generated.
        if (edtFilename->text().trimmed().isEmpty()) {
            msgMain->MessageDlg("Please provide a valid output filename.", mtInformation, mbOK);
            return;
        }
        GenerateInfoBox(true);
    } else if (rbtClipboard->isChecked()) {
        // A failed press leaves what the user has on the clipboard.
        QString element = GenerateInfoBox(false);
        if (!element.isEmpty())
            QGuiApplication::clipboard()->setText(element);
    }
}

bool TfrmMain::SaveConfiguration(const QString& FileName) {
    // The :: is needed because the member hides the global function of the same name.
    return ::SaveConfiguration(FileName, CurrentSettings());
}

bool TfrmMain::LoadConfiguration(const QString& FileName) {
    // Starts from the values on the form, so whatever the loader leaves alone stays as it was.
    TInfoBoxSettings s = CurrentSettings();
    try {
        // Returns before ApplySettings, so a file that can't be read leaves the form unchanged.
        if (!::LoadConfiguration(FileName, s))
            return false;
    } catch (const EConvertError&) {
        // Values taken over before the bad one are still put on the form; the exception then goes
        // on to btnLoadClick, which shows its text.
        ApplySettings(s);
        throw;
    }
    ApplySettings(s);
    return true;
}

void TfrmMain::btnSaveClick() {
    QString file = ChooseFile(TFileDialogKind::Save, "Save file", SettingsFilter);
    if (file.isEmpty())
        return;
    if (SaveConfiguration(file))
        msgMain->MessageDlg("Configuration saved successfully!", mtInformation, mbOK);
    else
        msgMain->MessageDlg("Can't write the file " + file, mtError, mbOK);
}

void TfrmMain::btnLoadClick() {
    QString file = ChooseFile(TFileDialogKind::Open, "Open file", SettingsFilter);
    if (file.isEmpty())
        return;
    // Three outcomes get three messages: loaded, unreadable, and readable but with a value that
    // can't be converted, for which the exception brings its own text.
    try {
        if (LoadConfiguration(file))
            msgMain->MessageDlg("Configuration loaded successfully!", mtInformation, mbOK);
        else
            msgMain->MessageDlg("Can't read the file " + file, mtError, mbOK);
    } catch (const EConvertError& e) {
        msgMain->MessageDlg(QString::fromStdString(e.what()), mtError, mbOK);
    }
}
