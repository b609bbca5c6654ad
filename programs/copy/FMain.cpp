/*
 * Runs the eight-page sales-page wizard: it moves between the pages, collects features and
 * testimonials, formats text in five editors, and saves the page or its configuration. Features
 * and testimonials live twice, as packed strings in FeatureList and TestimonialList and as rows in
 * two list widgets, and row and record must keep the same index. SalesPage gathers the fields into
 * one TSalesPage for the generator and the configuration file, and SetSalesPage writes such a
 * value back. The configuration steps throw a runtime_error on failure, which ReportFailure turns
 * into a message. The widgets must exist before FormCreate fills them.
 */
#include "FMain.h"

#include "USalesConfig.h"
#include "platform/ColorComboBox.h"
#include "platform/FontFamilies.h"
#include "platform/HtmlEditor.h"
#include "platform/MemoText.h"
#include "platform/MessageDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>

namespace {
// The constructor hands this to TShellForm. Designated initialisers must stay in the order in
// which TShellProgram declares its fields.
const TShellProgram ProgramData = {.Name = "tovik-copy",
                                   .Caption = "Copy Tovik",
                                   .ClientWidth = 785,
                                   .ClientHeight = 609,
                                   .UserAgent = "Mozilla/3.0 (compatible; Indy Library)",
                                   .AppVersion = "2.0",
                                   .UpdateWord = "copy"};

QString TemplatesFolder() {
    return AppPath() + "Templates";
}

// Returns an empty string when the dialog is cancelled, which callers take as leave everything
// unchanged. One file is used even if more are selected.
QString RunDialog(QFileDialog* Dialog) {
    if (Dialog->exec() != QDialog::Accepted || Dialog->selectedFiles().isEmpty())
        return QString();
    return Dialog->selectedFiles().first();
}

// A "^" would end a field early: the record format has no escape for it.
bool HoldsCaret(const QStringList& Fields) {
    for (const QString& field : Fields)
        if (field.contains(u'^'))
            return true;
    return false;
}

// Says what is wrong when the fields are filled in but hold the one character records cannot.
QString ContentWarning(const QString& Kind, const QStringList& Fields) {
    const QString warning = "Please provide a valid " + Kind + "'s content.";
    return HoldsCaret(Fields) ? warning + " The character \"^\" cannot be used in it." : warning;
}

// The match ignores case. A name that is not in the list gives index -1, which leaves the box with
// no selection and an empty current text.
void SelectFont(QComboBox* List, const QString& Name) {
    List->setCurrentIndex(List->findText(Name, Qt::MatchFixedString));
}
} // namespace

// The widgets come first because FormCreate selects a page and fills lists through the pointers
// that BuildWizard sets.
TfrmMain::TfrmMain(QWidget* Parent) : TShellForm(ProgramData, Parent) {
    BuildWizard();
    FormCreate();
}

// Called here while the record lists still exist; a virtual call in a destructor runs this class's
// own version.
TfrmMain::~TfrmMain() {
    FormDestroy();
}

void TfrmMain::FormCreate() {
    TShellForm::FormCreate();
    pgcMain->setCurrentIndex(0);
    FillFontLists();
    FeatureList.clear();
    TestimonialList.clear();
    LoadTemplateList();
    // The start-up checks run once at start even while the welcome page shows.
    Timer1->start();
}

// One look-up of the installed outline fonts serves all eight lists.
void TfrmMain::FillFontLists() {
    const QStringList families = InstalledFontFamilies();
    for (QComboBox* list : {cbxFontName1, cbxFontName2, cbxFontName3, cbxFontName10, cbxFontName11,
                            cbxFName, cbxTName, cbxOName})
        list->addItems(families);
    const QString toolbarFont = InstalledFontFor("Times New Roman", families);
    // Filling and selecting in code does not emit activated, the signal the toolbar lists are
    // connected to, so no FontName command reaches an editor here.
    for (QComboBox* list : {cbxFontName1, cbxFontName2, cbxFontName3, cbxFontName10, cbxFontName11})
        list->setCurrentText(toolbarFont);
    for (QComboBox* list : {cbxFName, cbxTName, cbxOName})
        SelectFont(list, InstalledFontFor("Arial", families));
}

void TfrmMain::FormShow() {
    pgcMain->setCurrentIndex(0);
    TShellForm::FormShow();
    // Every page, with its editors, is shown once before the user works with it.
    if (QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower() != "main.exe") {
        // Events are processed after each switch so that the page is shown and laid out before the
        // next one replaces it; the tour then ends on page 0.
        for (int i = 0; i < pgcMain->count(); ++i) {
            pgcMain->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
        pgcMain->setCurrentIndex(0);
    }
    CenterBanner();
}

void TfrmMain::FormDestroy() {
    TShellForm::FormDestroy();
    FeatureList.clear();
    TestimonialList.clear();
}

void TfrmMain::Warn(const QString& Text) {
    msgMain->MessageDlg(Text, mtWarning, mbOK);
}

void TfrmMain::Inform(const QString& Text) {
    msgMain->MessageDlg(Text, mtInformation, mbOK);
}

// With eight pages, index 0 disables Back and index 7 disables Next. Code that changes the page
// outside the two click handlers has to call this itself or leave the page at 0, where
// BuildWizard's initial button states fit.
void TfrmMain::UpdateWizardButtons() {
    btnNext->setEnabled(pgcMain->currentIndex() < pgcMain->count() - 1);
    btnBack->setEnabled(pgcMain->currentIndex() > 0);
}

void TfrmMain::btnNextClick() {
    if (pgcMain->currentIndex() < pgcMain->count() - 1)
        pgcMain->setCurrentIndex(pgcMain->currentIndex() + 1);
    UpdateWizardButtons();
}

void TfrmMain::btnBackClick() {
    if (pgcMain->currentIndex() > 0)
        pgcMain->setCurrentIndex(pgcMain->currentIndex() - 1);
    UpdateWizardButtons();
}

void TfrmMain::BrowsePicture(QLineEdit* Edit) {
    QString file = RunDialog(bsSkinOpenPictureDialog1);
    if (!file.isEmpty())
        Edit->setText(file);
}

void TfrmMain::bsSkinButton1Click() {
    BrowsePicture(edtHeaderPicture);
}

void TfrmMain::bsSkinButton2Click() {
    BrowsePicture(edtCoverPicture);
}

void TfrmMain::bsSkinButton4Click() {
    BrowsePicture(edtFooterPicture);
}

void TfrmMain::bsSkinButton3Click() {
    QString file = RunDialog(bsSkinSaveDialog1);
    if (!file.isEmpty())
        edtFilename->setText(file);
}

// Adds one feature record and its list row together, then empties the entry fields for the next.
// When a field is empty or holds a caret, it warns and leaves the input as typed.
void TfrmMain::btnCreateFeatClick() {
    const QString title = edtFeatureTitle->text(), body = MemoText(memFeatureBody);
    if (title.isEmpty() || body.isEmpty() || HoldsCaret({title, body})) {
        Warn(ContentWarning("feature", {title, body}));
        return;
    }
    // The title Fast with the one-line body Saves time is stored as ^Fast^Saves time^. ShowRecord
    // splits at the carets to show the fields again.
    FeatureList.append("^" + title + "^" + EncodeLineBreaks(body) + "^");
    // The caption number is taken from the row count and is display text; records are found by
    // row, not by this number.
    lbxFeatures->addItem("Feature " + QString::number(lbxFeatures->count() + 1));
    lbxFeatures->clearSelection();
    edtFeatureTitle->clear();
    memFeatureBody->clear();
    edtFeatureTitle->setFocus();
}

void TfrmMain::btnCreateTestClick() {
    const QString name = edtTestName->text(), web = edtTestWebsite->text(),
                  content = MemoText(memTest);
    if (name.isEmpty() || web.isEmpty() || content.isEmpty() || HoldsCaret({name, web, content})) {
        Warn(ContentWarning("testimonial", {name, web, content}));
        return;
    }
    TestimonialList.append("^" + name + "^" + web + "^" + EncodeLineBreaks(content) + "^");
    lbxTestimonials->addItem("Testimonial " + QString::number(lbxTestimonials->count() + 1));
    lbxTestimonials->clearSelection();
    edtTestName->clear();
    edtTestWebsite->clear();
    memTest->clear();
    edtTestName->setFocus();
}

// Removes the selected row and the record at the same index. An empty list returns silently, while
// a filled list with nothing selected shows Warning.
void TfrmMain::DeleteRecord(QListWidget* List, QStringList& Records, QPlainTextEdit* Details,
                            const QString& Warning) {
    if (List->count() == 0)
        return;
    // currentRow can name a row that is no longer highlighted, for example after clearSelection,
    // so the selection is checked first.
    int index = List->selectedItems().isEmpty() ? -1 : List->currentRow();
    if (index < 0) {
        Warn(Warning);
        return;
    }
    // Taking the item can move the selection and so run ShowRecord while the two lists are being
    // changed; its range check covers that moment. takeItem hands over ownership, hence the
    // delete.
    Records.removeAt(index);
    delete List->takeItem(index);
    // The list would move its selection to the next entry, which nobody picked.
    List->setCurrentRow(-1);
    Details->clear();
}

void TfrmMain::btnDeleteFeatClick() {
    DeleteRecord(lbxFeatures, FeatureList, memFeatureDetails, "Please select a feature to delete.");
}

void TfrmMain::btnDeleteTestClick() {
    DeleteRecord(lbxTestimonials, TestimonialList, memTestDetails,
                 "Please select a testimonial to delete.");
}

// The first pieces one per line, the packed last piece with its line breaks; the details
// follow the selection, so that they show the entry that Delete would remove.
void TfrmMain::ShowRecord(QListWidget* List, const QStringList& Records, QPlainTextEdit* Details) {
    Details->clear();
    const QList<QListWidgetItem*> selected = List->selectedItems();
    const int index = selected.isEmpty() ? -1 : List->row(selected.first());
    if (index < 0 || index >= Records.size())
        return;
    QStringList pieces;
    SplitString(u'^', Records.at(index), pieces);
    // Records built here open with a caret, so piece 0 is the empty text before it and is skipped.
    for (qsizetype i = 1; i < pieces.size(); ++i)
        Details->appendPlainText(i + 1 < pieces.size() ? pieces.at(i)
                                                       : QString(pieces.at(i)).replace("$$", "\n"));
}

void TfrmMain::lbxFeaturesListBoxClick() {
    ShowRecord(lbxFeatures, FeatureList, memFeatureDetails);
}

void TfrmMain::lbxTestimonialsListBoxClick() {
    ShowRecord(lbxTestimonials, TestimonialList, memTestDetails);
}

// Numbers the rows afresh from 1: a count of 3 gives three captions ending in 1, 2 and 3, and 0
// leaves the list empty.
void TfrmMain::RebuildCaptions(QListWidget* List, const QString& Caption, int Count) {
    List->clear();
    for (int n = 1; n <= Count; ++n)
        List->addItem(Caption + QString::number(n));
}

// Tags are the numbers that BuildToolBar stores on each control; 4 to 9 are not in use. A sender
// without the property reads as 0 and ends in the null default.
THtmlEditor* TfrmMain::GetEditorByTag(int Tag) const {
    switch (Tag) {
    case 1:
        return prfEditor1;
    case 2:
        return prfEditor2;
    case 3:
        return prfEditor3;
    case 10:
        return prfEditor10;
    case 11:
        return prfEditor11;
    default:
        return nullptr;
    }
}

// Finds the editor through the sender's Tag property, so one handler serves all five toolbars.
// With no matching editor, the command is dropped.
void TfrmMain::RunCommand(QObject* Sender, const QString& Command, const QVariant& Argument) {
    if (THtmlEditor* editor = GetEditorByTag(Sender->property("Tag").toInt()))
        editor->ExecCommand(Command, Argument);
}

// The colour goes to the editor as text in the form #rrggbb, so pure red is sent as #ff0000.
// Cancelling sends nothing.
void TfrmMain::RunColorCommand(QObject* Sender, const QString& Command) {
    if (ColorDialog1->exec() == QDialog::Accepted)
        RunCommand(Sender, Command, ColorDialog1->currentColor().name());
}

void TfrmMain::btnBold1Click(QObject* Sender) {
    RunCommand(Sender, "Bold");
}

void TfrmMain::btnItalic1Click(QObject* Sender) {
    RunCommand(Sender, "Italic");
}

void TfrmMain::btnUnderline1Click(QObject* Sender) {
    RunCommand(Sender, "Underline");
}

void TfrmMain::btnNumber1Click(QObject* Sender) {
    RunCommand(Sender, "InsertOrderedList");
}

void TfrmMain::btnPlecas1Click(QObject* Sender) {
    RunCommand(Sender, "InsertUnorderedList");
}

void TfrmMain::btnOutdent1Click(QObject* Sender) {
    RunCommand(Sender, "Outdent");
}

void TfrmMain::btnIdent1Click(QObject* Sender) {
    RunCommand(Sender, "Indent");
}

void TfrmMain::btnLeft1Click(QObject* Sender) {
    RunCommand(Sender, "JustifyLeft");
}

void TfrmMain::btnCenter1Click(QObject* Sender) {
    RunCommand(Sender, "JustifyCenter");
}

void TfrmMain::btnRight1Click(QObject* Sender) {
    RunCommand(Sender, "JustifyRight");
}

void TfrmMain::btnAlign1Click(QObject* Sender) {
    RunCommand(Sender, "JustifyFull");
}

void TfrmMain::btnFontColor1Click(QObject* Sender) {
    RunColorCommand(Sender, "ForeColor");
}

void TfrmMain::btnBGColor1Click(QObject* Sender) {
    RunColorCommand(Sender, "BackColor");
}

void TfrmMain::cbxFontSize1Change(QObject* Sender) {
    // The captions begin with the size number, so "3  (12 pt)" sends 3. This works for one-digit
    // sizes, and Sender has to be a QComboBox.
    QString text = static_cast<QComboBox*>(Sender)->currentText();
    RunCommand(Sender, "FontSize", text.left(1).toInt());
}

void TfrmMain::cbxFontName1Change(QObject* Sender) {
    RunCommand(Sender, "FontName", static_cast<QComboBox*>(Sender)->currentText());
}

// Each item shows the template name and carries its file as item data, which GenerateSalesPage
// reads. With no templates the list stays empty.
void TfrmMain::LoadTemplateList() {
    cbxTemplates->clear();
    for (const TTemplateEntry& entry : ListTemplates(TemplatesFolder()))
        cbxTemplates->addItem(entry.Name, entry.File);
    if (cbxTemplates->count() > 0)
        cbxTemplates->setCurrentIndex(0);
}

void TfrmMain::cbxTemplatesChange() {
    bsSkinGroupBox1->setVisible(true);
    QPixmap preview(FindTemplateFile(TemplatesFolder(), cbxTemplates->currentText(), ".jpg"));
    if (preview.isNull())
        bsSkinGroupBox1->setVisible(false);
    else
        Image1->setPixmap(preview);
}

// The list keeps the file each name came from, so a name whose ".tem" was
// removed from inside still finds its template.
QString TfrmMain::GenerateSalesPage() {
    QString file = cbxTemplates->currentData().toString();
    if (file.isEmpty())
        file = FindTemplateFile(TemplatesFolder(), cbxTemplates->currentText());
    // The leading :: is needed because the member of the same name would otherwise hide the free
    // function.
    return ::GenerateSalesPage(SalesPage(), file);
}

// Checks the output name, generates, then writes. A generator error is shown by ReportFailure, and
// an empty page ends the step without writing; a failed write has its own message.
void TfrmMain::btnFinishClick() {
    if (edtFilename->text().isEmpty()) {
        Warn("Please select a location where you want to save your output file.");
        return;
    }
    QString page;
    if (!ReportFailure([&] { page = GenerateSalesPage(); }) || page.isEmpty())
        return;
    if (WriteSalesPage(edtFilename->text(), page))
        Inform("You have successfully saved your file as:" + edtFilename->text());
    else
        msgMain->MessageDlg("Please check the output filename!", mtError, mbOK);
}

// The members are listed in the order of TBlockControls; two swapped controls of the same type
// would still compile.
TBlockControls TfrmMain::FeatureControls() const {
    return {cbxFColor, cbxFBgColor, cbxFName, cbxFSize, chkFBold, chkFUnderline, chkFItalic};
}

TBlockControls TfrmMain::TestimonialControls() const {
    return {cbxTColor, cbxTBgColor, cbxTName, cbxTSize, chkTBold, chkTUnderline, chkTItalic};
}

TBlockControls TfrmMain::OrderControls() const {
    return {cbxOColor, cbxOBgColor, cbxOName, cbxOSize, chkOBold, chkOUnderline, chkOItalic};
}

// Filled by position, so the order has to follow the fields of TBlockStyle.
TBlockStyle TfrmMain::ReadBlock(const TBlockControls& C) {
    return {C.Color->SelectedColor(), C.BgColor->SelectedColor(), C.Name->currentText(),
            C.Size->value(),          C.Bold->isChecked(),        C.Underline->isChecked(),
            C.Italic->isChecked()};
}

void TfrmMain::WriteBlock(const TBlockControls& C, const TBlockStyle& Style) {
    C.Color->SetSelectedColor(Style.Color);
    C.BgColor->SetSelectedColor(Style.BgColor);
    // A font that is not in the list leaves it without a selection, so a later ReadBlock returns
    // an empty name.
    SelectFont(C.Name, Style.FontName);
    C.Size->setValue(Style.FontSize);
    C.Bold->setChecked(Style.Bold);
    C.Underline->setChecked(Style.Underline);
    C.Italic->setChecked(Style.Italic);
}

// Takes a snapshot of the whole wizard, with the hidden order style and the output name included.
// A field added here for the configuration needs its counterpart in SetSalesPage.
TSalesPage TfrmMain::SalesPage() const {
    TSalesPage p;
    p.PageTitle = edtPageTitle->text();
    p.FullName = edtFullName->text();
    p.CurrentDate = edtCurrentDate->text();
    p.HeaderPicture = edtHeaderPicture->text();
    p.CoverPicture = edtCoverPicture->text();
    p.FooterPicture = edtFooterPicture->text();
    p.MainBgColor = cbxMainBgColor->SelectedColor();
    p.Editor1 = prfEditor1->DocumentHtml();
    p.Attention = edtAttention->text();
    p.Editor2 = prfEditor2->DocumentHtml();
    p.Editor3 = prfEditor3->DocumentHtml();
    p.Editor10 = prfEditor10->DocumentHtml();
    p.Editor11 = prfEditor11->DocumentHtml();
    p.Features = FeatureList;
    p.Testimonials = TestimonialList;
    p.FeatureStyle = ReadBlock(FeatureControls());
    p.TestimonialStyle = ReadBlock(TestimonialControls());
    p.OrderStyle = ReadBlock(OrderControls());
    p.DirectLink = edtDirectLink->text();
    p.ClickBankName = edtClickBankName->text();
    p.ProductName = edtProductName->text();
    p.Description = edtDescription->text();
    p.PaypalCode = MemoTextLF(memPaypalCode);
    p.PaypalEmail = edtPaypalEmail->text();
    p.Filename = edtFilename->text();
    return p;
}

// Everything a configuration file holds; the output name stays as it is.
void TfrmMain::SetSalesPage(const TSalesPage& p) {
    edtPageTitle->setText(p.PageTitle);
    edtFullName->setText(p.FullName);
    edtCurrentDate->setText(p.CurrentDate);
    edtHeaderPicture->setText(p.HeaderPicture);
    edtCoverPicture->setText(p.CoverPicture);
    edtFooterPicture->setText(p.FooterPicture);
    cbxMainBgColor->SetSelectedColor(p.MainBgColor);
    prfEditor1->LoadSource(p.Editor1);
    edtAttention->setText(p.Attention);
    prfEditor2->LoadSource(p.Editor2);
    prfEditor3->LoadSource(p.Editor3);
    prfEditor10->LoadSource(p.Editor10);
    prfEditor11->LoadSource(p.Editor11);
    // The record list is replaced before its captions are rebuilt, because their number comes from
    // its size.
    FeatureList = p.Features;
    RebuildCaptions(lbxFeatures, "Feature ", FeatureList.size());
    TestimonialList = p.Testimonials;
    RebuildCaptions(lbxTestimonials, "Testimonial ", TestimonialList.size());
    WriteBlock(FeatureControls(), p.FeatureStyle);
    WriteBlock(TestimonialControls(), p.TestimonialStyle);
    WriteBlock(OrderControls(), p.OrderStyle);
    edtDirectLink->setText(p.DirectLink);
    edtClickBankName->setText(p.ClickBankName);
    edtProductName->setText(p.ProductName);
    edtDescription->setText(p.Description);
    memPaypalCode->setPlainText(p.PaypalCode);
    edtPaypalEmail->setText(p.PaypalEmail);
}

// Turns the false result into an exception so that RunConfigDialog can report saving and loading
// in the same way.
void TfrmMain::SaveConfiguration(const QString& FileName) {
    if (!SaveSalesConfig(FileName, SalesPage()))
        throw std::runtime_error("The file " + FileName.toStdString() + " could not be written.");
}

// The whole file is read before any field changes, so a bad value leaves
// the wizard as it was.
void TfrmMain::LoadConfiguration(const QString& FileName) {
    TSalesPage page;
    if (!LoadSalesConfig(FileName, page))
        throw std::runtime_error("The file " + FileName.toStdString() + " could not be read.");
    SetSalesPage(page);
}

// Catches runtime_error and types derived from it; other exceptions pass through to the caller.
bool TfrmMain::ReportFailure(const std::function<void()>& Step) {
    try {
        Step();
        return true;
    } catch (const std::runtime_error& e) {
        msgMain->MessageDlg(QString::fromStdString(e.what()), mtError, mbOK);
        return false;
    }
}

// Runs the configuration dialog, then Action on the chosen file; Action
// throws with the message to show when the file cannot be used.
void TfrmMain::RunConfigDialog(QFileDialog* Dialog, void (TfrmMain::*Action)(const QString&),
                               const QString& Done) {
    QString file = RunDialog(Dialog);
    if (file.isEmpty())
        return;
    if (ReportFailure([&] { (this->*Action)(file); }))
        Inform(Done);
}

void TfrmMain::btnSaveClick() {
    RunConfigDialog(bsSkinSaveDialog2, &TfrmMain::SaveConfiguration,
                    "Configuration saved successfully!");
}

void TfrmMain::btnLoadClick() {
    RunConfigDialog(bsSkinOpenDialog1, &TfrmMain::LoadConfiguration,
                    "Configuration loaded successfully!");
}
