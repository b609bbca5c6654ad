/*
 * Drives a real TfrmMain by setting its widgets and calling its click handlers, then checks the
 * widgets, the recorded messages and the files left in a temporary program folder. The CopyForm
 * fixture builds the form after putting a single template, every.tem, into that folder, and stops
 * Timer1. A test that opens a file dialog registers the answer before it calls the handler,
 * because a modal dialog holds the call until it closes. Three derived fixtures run one test body
 * over a table of cases: stored texts, names typed on saving, and start fonts.
 */
#include "BusyPage.h"
#include "CopyTestSupport.h"
#include "FormFixture.h"
#include "PasteBoxes.h"
#include "StoredTextCases.h"
#include "platform/ColorComboBox.h"
#include "platform/HtmlEditor.h"
#include "platform/MemoText.h"
#include "platform/WebScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>

namespace {
// Takes the same way as a user, so the form's checks apply: a refused feature shows up as a
// message and leaves FeatureList as it was. Nothing is returned; callers look at either of the
// two.
void AddFeature(TfrmMain& Form, const QString& Title, const QString& Body) {
    Form.edtFeatureTitle->setText(Title);
    Form.memFeatureBody->setPlainText(Body);
    Form.btnCreateFeatClick();
}

// No mouse event is sent. The details box is refreshed through the signals the list emits when its
// current row changes.
void ClickRow(QListWidget* List, int Row) {
    List->setCurrentRow(Row);
}

QStringList Captions(const QListWidget* List) {
    QStringList captions;
    for (int i = 0; i < List->count(); ++i)
        captions.append(List->item(i)->text());
    return captions;
}
} // namespace

TEST_F(CopyForm, StartsOnStepOneWithTheDefaults) {
    EXPECT_EQ(Form->pgcMain->count(), 8);
    EXPECT_EQ(Form->pgcMain->currentIndex(), 0);
    EXPECT_FALSE(Form->btnBack->isEnabled());
    EXPECT_TRUE(Form->btnNext->isEnabled());
    EXPECT_EQ(Form->cbxMainBgColor->SelectedColor(), 0xFFFFFFu);
    // 14286847 is 0xD9FFFF, the BgColor default of TBlockStyle. Red sits in the low byte, so as a
    // web colour it is #FFFFD9. The order block has a default of its own, checked below.
    EXPECT_EQ(Form->cbxFBgColor->SelectedColor(), 14286847u);
    EXPECT_EQ(Form->cbxTBgColor->SelectedColor(), 14286847u);
    EXPECT_EQ(Form->cbxOBgColor->SelectedColor(), 0xC0DCC0u);
    EXPECT_EQ(Form->cbxTColor->SelectedColor(), 0u);
    // findText gives -1 for a missing entry, so this asks that the named system colour is offered,
    // wherever it stands in the list.
    EXPECT_GE(Form->cbxOColor->findText("Button Face"), 0);
    for (QSpinBox* size : {Form->cbxFSize, Form->cbxTSize, Form->cbxOSize})
        EXPECT_EQ(size->value(), 13);
    EXPECT_FALSE(Form->chkFBold->isChecked());
    // The fixture's every.tem as it is listed: extension removed, first letter upper-cased.
    EXPECT_EQ(Form->cbxTemplates->currentText(), "Every");
    EXPECT_TRUE(Form->memFeatureDetails->isReadOnly());
    EXPECT_TRUE(Form->memTestDetails->isReadOnly());
    EXPECT_GT(Form->cbxFontName1->count(), 0);
    EXPECT_EQ(Form->cbxTName->count(), Form->cbxFontName1->count());
    EXPECT_EQ(Form->btnSave->text(), "Save Configuration");
}

TEST_F(CopyForm, ShowingStartsOnStepOne) {
    // Moved away from the first step beforehand, so that the 0 expected below can only come from
    // showing the form.
    Form->pgcMain->setCurrentIndex(3);
    Form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->pgcMain->currentIndex(), 0);
    // An untouched editor holds a non-breaking space, not an empty body, so a test for "nothing
    // entered" cannot simply compare BodyHtml with the empty text.
    EXPECT_EQ(Form->prfEditor11->BodyHtml(), "&nbsp;");
    EXPECT_TRUE(Form->btnSave->isVisible());
    EXPECT_TRUE(Form->btnLoad->isVisible());
}

TEST_F(CopyForm, NextAndBackWalkTheSteps) {
    // Seven clicks lead from page 0 to page 7, the last of eight. The other two must stay there:
    // the handler is called directly, so the disabled button does not hold them back.
    for (int i = 0; i < 9; ++i)
        Form->btnNextClick();
    EXPECT_EQ(Form->pgcMain->currentWidget(), Form->bsSkinTabSheet12);
    EXPECT_FALSE(Form->btnNext->isEnabled());
    EXPECT_TRUE(Form->btnBack->isEnabled());
    Form->btnBackClick();
    EXPECT_EQ(Form->pgcMain->currentWidget(), Form->bsSkinTabSheet11);
    EXPECT_TRUE(Form->btnNext->isEnabled());
    // Starts from page 6, so three of the nine clicks are surplus and must not go below 0.
    for (int i = 0; i < 9; ++i)
        Form->btnBackClick();
    EXPECT_EQ(Form->pgcMain->currentIndex(), 0);
    EXPECT_FALSE(Form->btnBack->isEnabled());
}

TEST_F(CopyForm, FeaturesAreCheckedPackedAndCaptioned) {
    // An empty title, an empty body and a caret are refused in turn. The caret separates the parts
    // of a packed entry, so one inside a title would shift the parts after it; that case gets the
    // longer message.
    AddFeature(*Form, "", "body");
    AddFeature(*Form, "title", "");
    AddFeature(*Form, "a^b", "body");
    EXPECT_EQ(Messages.Texts(), QStringList({"Please provide a valid feature's content.",
                                             "Please provide a valid feature's content.",
                                             "Please provide a valid feature's content. The "
                                             "character \"^\" cannot be used in it."}));
    EXPECT_TRUE(Form->FeatureList.isEmpty());

    AddFeature(*Form, "One", "line 1\nline 2");
    AddFeature(*Form, "Two", "\n");
    AddFeature(*Form, "Three", "x");
    EXPECT_EQ(Form->FeatureList, QStringList({"^One^line 1$$line 2^", "^Two^^", "^Three^x^"}));
    EXPECT_TRUE(Form->edtFeatureTitle->text().isEmpty());
    ClickRow(Form->lbxFeatures, 0);
    EXPECT_EQ(Form->memFeatureDetails->toPlainText(), "One\nline 1\nline 2");

    // Deleting "Two" does not renumber the remaining captions, and a new caption takes the new
    // number of entries, here 3, which gives "Feature 3" twice. A caption therefore does not
    // identify an entry; the row does, as the details of row 2 show.
    ClickRow(Form->lbxFeatures, 1);
    Form->btnDeleteFeatClick();
    AddFeature(*Form, "Four", "y");
    EXPECT_EQ(Captions(Form->lbxFeatures), QStringList({"Feature 1", "Feature 3", "Feature 3"}));
    ClickRow(Form->lbxFeatures, 2);
    EXPECT_EQ(Form->memFeatureDetails->toPlainText(), "Four\ny");
}

TEST_F(CopyForm, DeleteWantsASelection) {
    // Drops whatever was recorded before, so the check below sees the two Delete calls alone. With
    // empty lists Delete stays silent.
    Messages.Clear();
    Form->btnDeleteFeatClick();
    Form->btnDeleteTestClick();
    EXPECT_TRUE(Messages.Texts().isEmpty());
    AddFeature(*Form, "One", "x");
    // A feature just added is not selected, so with one entry in the list Delete asks for a
    // selection and removes nothing.
    Form->btnDeleteFeatClick();
    EXPECT_EQ(Messages.Texts(), QStringList("Please select a feature to delete."));
    EXPECT_EQ(Form->FeatureList.size(), 1);
}

// A second Delete must not remove an entry nobody picked, and the details always show
// the selected entry, or nothing.
TEST_F(CopyForm, DetailsFollowTheSelection) {
    for (const char* title : {"One", "Two", "Three"})
        AddFeature(*Form, title, "x");
    ClickRow(Form->lbxFeatures, 0);
    Form->btnDeleteFeatClick();
    // Qt makes a neighbouring row current when the current one is removed. The form has to clear
    // that selection, or the second Delete below would take "Two" as well.
    EXPECT_TRUE(Form->lbxFeatures->selectedItems().isEmpty());
    EXPECT_TRUE(Form->memFeatureDetails->toPlainText().isEmpty());
    Form->btnDeleteFeatClick();
    EXPECT_EQ(Messages.Texts(), QStringList("Please select a feature to delete."));
    EXPECT_EQ(Form->FeatureList, QStringList({"^Two^x^", "^Three^x^"}));

    ClickRow(Form->lbxFeatures, 1);
    EXPECT_EQ(Form->memFeatureDetails->toPlainText(), "Three\nx");
    // Adding an entry drops the selection of row 1 too, and the details box is emptied with it.
    AddFeature(*Form, "Four", "y");
    EXPECT_TRUE(Form->lbxFeatures->selectedItems().isEmpty());
    EXPECT_TRUE(Form->memFeatureDetails->toPlainText().isEmpty());
}

TEST_F(CopyForm, CaretInATestimonialIsNamed) {
    Form->edtTestName->setText("Ann");
    Form->edtTestWebsite->setText("ann.example");
    // Name, website and content are all filled, so the caret is the sole reason for the refusal.
    Form->memTest->setPlainText("5^ stars");
    Form->btnCreateTestClick();
    EXPECT_EQ(Messages.Texts(), QStringList("Please provide a valid testimonial's content. The "
                                            "character \"^\" cannot be used in it."));
    EXPECT_TRUE(Form->TestimonialList.isEmpty());
}

TEST_F(CopyForm, TestimonialsNeedNameWebsiteAndContent) {
    Form->edtTestName->setText("Ann");
    Form->memTest->setPlainText("Great");
    Form->btnCreateTestClick();
    EXPECT_EQ(Messages.Texts(), QStringList("Please provide a valid testimonial's content."));
    // The refused attempt left name and content in their boxes, so adding the website is enough
    // for the second click to succeed.
    Form->edtTestWebsite->setText("ann.example");
    Form->btnCreateTestClick();
    ASSERT_EQ(Form->TestimonialList, QStringList("^Ann^ann.example^Great^"));
    EXPECT_EQ(Form->lbxTestimonials->item(0)->text(), "Testimonial 1");
    ClickRow(Form->lbxTestimonials, 0);
    EXPECT_EQ(Form->memTestDetails->toPlainText(), "Ann\nann.example\nGreat");
    // clearSelection leaves the current row set. Delete must therefore go by the selected items;
    // going by currentRow it would remove "Ann" here.
    Form->lbxTestimonials->clearSelection();
    Form->btnDeleteTestClick();
    EXPECT_EQ(Messages.Texts().last(), "Please select a testimonial to delete.");
}

TEST_F(CopyForm, EveryMultiLineBoxPastesPlainText) {
    // Compared with an empty list rather than tested as a flag, so that a failure prints the boxes
    // concerned.
    EXPECT_EQ(BoxesWithQtPaste(Form.get()), QStringList());
}

TEST_F(CopyForm, FinishWritesThePageAndReports) {
    // No output file is named yet, so Finish stops with a request for one before anything is
    // written.
    Form->btnFinishClick();
    EXPECT_EQ(Messages.Texts(),
              QStringList("Please select a location where you want to save your output file."));
    Form->edtPageTitle->setText("Title");
    Form->edtFilename->setText(Folder.File("out.html"));
    Form->btnFinishClick();
    EXPECT_EQ(Messages.Messages().last().Text,
              "You have successfully saved your file as:" + Folder.File("out.html"));
    EXPECT_EQ(Messages.Messages().last().Type, mtInformation);
    QByteArray page = Folder.Read("out.html");
    // The file is read as bytes, so this also proves the CR LF line end on disk.
    EXPECT_TRUE(page.contains("<title>Title</title></head>\r\n"));
    // Placeholders of fields left empty must go too: most of the form is blank here, and still no
    // "%%" may remain.
    EXPECT_FALSE(page.contains("%%"));

    // The folder does not exist, so writing fails. The user has to get an error, not the success
    // message of the run above.
    Form->edtFilename->setText(Folder.File("no/such/folder/out.html"));
    Form->btnFinishClick();
    EXPECT_EQ(Messages.Messages().last().Text, "Please check the output filename!");
    EXPECT_EQ(Messages.Messages().last().Type, mtError);
}

// A section whose own markup keeps the editor's page busy: Finish gives up
// with a message rather than writing the section as empty.
TEST_F(CopyForm, FinishGivesUpOnAnEditorThatDoesNotAnswer) {
    // The picture cannot be loaded, so its onerror script runs and keeps the page busy.
    Form->prfEditor1->LoadSource("<img src=\"missing.png\" onerror=\"" + BusyForAMinute + "\">");
    // Makes sure that the page is really stuck before Finish is called; otherwise the test would
    // say nothing about the waiting.
    ASSERT_TRUE(StopsAnswering(Form->prfEditor1->page()));
    Form->edtFilename->setText(Folder.File("out.html"));
    Form->btnFinishClick();
    EXPECT_EQ(Messages.Texts(), QStringList(PageNotAnsweringMessage));
    EXPECT_FALSE(Folder.Exists("out.html"));
}

TEST_F(CopyForm, FinishWithoutTemplateDoesNothing) {
    // Removed after the form has listed it, so the box still names a template whose file is gone.
    // GenerateSalesPage then gives the empty text, and Finish ends without a file or a message.
    QFile::remove(Folder.File("Templates/every.tem"));
    Form->edtFilename->setText(Folder.File("out.html"));
    Form->btnFinishClick();
    EXPECT_TRUE(Messages.Texts().isEmpty());
    EXPECT_FALSE(Folder.Exists("out.html"));
}

TEST_F(CopyForm, TemplateFoundWhateverItsName) {
    QFile::rename(Folder.File("Templates/every.tem"), Folder.File("Templates/my.template.tem"));
    Form->LoadTemplateList();
    // ".tem" is removed wherever it occurs: "my.template.tem" loses it twice, leaving "myplate",
    // then "Myplate". Adding ".tem" to the listed name would not give the file name back, so
    // Finish has to find the file by way of the listing.
    EXPECT_EQ(Form->cbxTemplates->currentText(), "Myplate");
    Form->edtFilename->setText(Folder.File("out.html"));
    Form->btnFinishClick();
    EXPECT_TRUE(Folder.Exists("out.html"));
}

TEST_F(CopyForm, PreviewShownOnlyWhenThePictureExists) {
    // Emitted by hand, since Qt sends activated for a choice made by the user and not for one made
    // in code.
    emit Form->cbxTemplates->activated(0);
    // The form is not shown in this test, so isVisible would be false for the box in either case;
    // isHidden tells whether the box itself was hidden.
    EXPECT_TRUE(Form->bsSkinGroupBox1->isHidden());
    // The preview is the picture next to the template, with the same base name and ".jpg".
    QImage(8, 8, QImage::Format_RGB32).save(Folder.File("Templates/every.jpg"));
    emit Form->cbxTemplates->activated(0);
    EXPECT_FALSE(Form->bsSkinGroupBox1->isHidden());
    EXPECT_FALSE(Form->Image1->pixmap().isNull());
}

TEST_F(CopyForm, ConfigurationRoundTripThroughTheForm) {
    TSalesPage page = FilledSalesPage();
    // Paragraphs and a line break show that the markup survives the way through a live editor and
    // the file.
    page.Editor2 = EditorDocument("<p>first line</p><p>second<br>line</p>");
    Form->SetSalesPage(page);
    Form->SaveConfiguration(Folder.File("a.set"));

    // A second form holds nothing of the first, so what is found in it came from the file. Its
    // Timer1 must be stopped here, as the fixture stops that of its own form only.
    TfrmMain fresh;
    fresh.Timer1->stop();
    fresh.LoadConfiguration(Folder.File("a.set"));
    EXPECT_EQ(fresh.lbxFeatures->count(), 2);
    EXPECT_EQ(fresh.lbxTestimonials->item(0)->text(), "Testimonial 1");
    EXPECT_EQ(fresh.memPaypalCode->toPlainText(), page.PaypalCode);
    EXPECT_EQ(fresh.prfEditor2->BodyHtml(), "<p>first line</p><p>second<br>line</p>");
    EXPECT_EQ(fresh.cbxTName->currentText(), Form->cbxTName->currentText());
    // Saving from the second form and comparing the bytes covers the fields not checked one by one
    // above.
    fresh.SaveConfiguration(Folder.File("b.set"));
    EXPECT_EQ(Folder.Read("a.set"), Folder.Read("b.set"));
}

// A file written as the format says, with references, marks and raw code-page text in its
// text fields, loads into the wizard and saves back byte for byte.
class CopyFormStoredText : public CopyForm, public testing::WithParamInterface<TStoredTextCase> {};

TEST_P(CopyFormStoredText, LoadsAndSavesBackByteForByte) {
    Form->SetSalesPage(FilledSalesPage());
    Form->SaveConfiguration(Folder.File("start.set"));
    const QByteArray v = GetParam().Stored;
    // Starts from a complete saved file and replaces only the values of these tags, so the rest
    // stays valid. "Atention" is the tag as the file spells it; a corrected spelling would not
    // match.
    QByteArray file = WithTagValues(Folder.Read("start.set"),
                                    {"PageTitle", "FullName", "Atention", "DirectLink",
                                     "ProductName", "Description", "PaypalEmail", "FooterPicture"},
                                    v);
    // The Paypal code is a field of several lines, so the stored text is put between two line
    // breaks to show that these survive as well.
    file = WithTagValues(file, {"PaypalCode"}, "<form>\r\n" + v + "\r\n</form>");
    Folder.Write("typed.set", file);
    TfrmMain fresh;
    fresh.Timer1->stop();
    fresh.LoadConfiguration(Folder.File("typed.set"));
    EXPECT_EQ(fresh.edtPageTitle->text(), GetParam().Read);
    // MemoText is expected to give the lines with CR LF, whereas toPlainText separates them with a
    // bare LF.
    EXPECT_EQ(MemoText(fresh.memPaypalCode), "<form>\r\n" + GetParam().Read + "\r\n</form>");
    fresh.SaveConfiguration(Folder.File("saved.set"));
    EXPECT_EQ(Folder.Read("saved.set"), file);
}

// Test names are built from the case names, so these must be unique and made of letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Stored, CopyFormStoredText, testing::ValuesIn(StoredTextCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(CopyForm, BadConfigurationLeavesTheWizardAsItWas) {
    Form->edtPageTitle->setText("kept");
    // The valid title stands before the bad number. If loading filled the widgets while it reads,
    // the title would already be "new" when FSize fails; the whole file must be read before the
    // form is touched.
    Folder.Write("bad.set", "<%%PageTitle%%>new<%%/PageTitle%%>\r\n<%%FSize%%>big<%%/FSize%%>\r\n");
    ChooseOnNextDialog(Form->bsSkinOpenDialog1, Folder.File("bad.set"));
    Form->btnLoadClick();
    EXPECT_EQ(Form->edtPageTitle->text(), "kept");
    ASSERT_EQ(Messages.Messages().size(), 1);
    EXPECT_EQ(Messages.Messages().first().Type, mtError);
    EXPECT_TRUE(Messages.Texts().first().contains("FSize"));
}

TEST_F(CopyForm, SaveAndLoadButtonsReport) {
    Form->edtPageTitle->setText("Saved title");
    ChooseOnNextDialog(Form->bsSkinSaveDialog2, Folder.File("my.set"));
    Form->btnSaveClick();
    EXPECT_EQ(Messages.Texts(), QStringList("Configuration saved successfully!"));
    EXPECT_TRUE(Folder.Exists("my.set"));
    // Cleared in between, so that the title found after loading can only come from the file.
    Form->edtPageTitle->clear();
    ChooseOnNextDialog(Form->bsSkinOpenDialog1, Folder.File("my.set"));
    Form->btnLoadClick();
    EXPECT_EQ(Messages.Texts().last(), "Configuration loaded successfully!");
    EXPECT_EQ(Form->edtPageTitle->text(), "Saved title");
}

// A name typed into the Save dialog and the name of the file expected on disk.
struct SavedNameCase {
    const char* Typed;
    const char* Saved;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failing case is printed as raw bytes.
void PrintTo(const SavedNameCase& Case, std::ostream* Out) {
    *Out << Case.Typed;
}

class CopyFormSavedName : public CopyForm, public ::testing::WithParamInterface<SavedNameCase> {};

// What is saved can be loaded: the Load dialog shows "*.set" files only.
TEST_P(CopyFormSavedName, GetsTheSettingsExtensionWhenItHasNone) {
    ChooseOnNextDialog(Form->bsSkinSaveDialog2, Folder.File(GetParam().Typed));
    Form->btnSaveClick();
    EXPECT_EQ(Messages.Texts(), QStringList("Configuration saved successfully!"));
    EXPECT_TRUE(Folder.Exists(GetParam().Saved));
    // Exactly one settings file may exist, which rules out "pizza.set.set" or a second file beside
    // the expected one.
    EXPECT_EQ(QDir(Folder.File("")).entryList({"*.set"}, QDir::Files),
              QStringList(QFileInfo(GetParam().Saved).fileName()));
}

// The last case has a dot inside the name: the final extension counts, so "menu.2024.set" is kept
// as typed.
INSTANTIATE_TEST_SUITE_P(Names, CopyFormSavedName,
                         ::testing::Values(SavedNameCase{"pizza", "pizza.set"},
                                           SavedNameCase{"pizza.set", "pizza.set"},
                                           SavedNameCase{"menu.2024.set", "menu.2024.set"}));

struct StartFontCase {
    const char* Name;
    // A pointer to member, since the table is built before any form exists; the test applies it to
    // the form of its own run.
    QComboBox* TfrmMain::*List;
    const char* Wanted;
    // Expected when the list does not contain Wanted, so the test holds on machines with either
    // font.
    const char* StandIn;
};

void PrintTo(const StartFontCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CopyFormStartFont : public CopyForm, public ::testing::WithParamInterface<StartFontCase> {};

// The installed font itself, or the metric-compatible one the build installs in its place.
TEST_P(CopyFormStartFont, StartsOnAnInstalledFont) {
    QComboBox* list = Form.get()->*GetParam().List;
    const bool installed = list->findText(GetParam().Wanted) >= 0;
    EXPECT_EQ(list->currentText(), installed ? GetParam().Wanted : GetParam().StandIn);
    // An index of -1 would mean that no entry of the list is chosen, whatever text the box
    // displays.
    EXPECT_GE(list->currentIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CopyFormStartFont,
    ::testing::Values(
        StartFontCase{"Toolbar1", &TfrmMain::cbxFontName1, "Times New Roman", "Liberation Serif"},
        StartFontCase{"Toolbar2", &TfrmMain::cbxFontName2, "Times New Roman", "Liberation Serif"},
        StartFontCase{"Toolbar3", &TfrmMain::cbxFontName3, "Times New Roman", "Liberation Serif"},
        StartFontCase{"Toolbar10", &TfrmMain::cbxFontName10, "Times New Roman", "Liberation Serif"},
        StartFontCase{"Toolbar11", &TfrmMain::cbxFontName11, "Times New Roman", "Liberation Serif"},
        StartFontCase{"Features", &TfrmMain::cbxFName, "Arial", "Liberation Sans"},
        StartFontCase{"Testimonials", &TfrmMain::cbxTName, "Arial", "Liberation Sans"},
        StartFontCase{"OrderLink", &TfrmMain::cbxOName, "Arial", "Liberation Sans"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(CopyForm, UnreadableOrUnwritableConfigurationFails) {
    // Both functions report failure by throwing rather than by a result, so a caller that wants to
    // show a message has to catch the exception.
    EXPECT_THROW(Form->LoadConfiguration(Folder.File("gone.set")), std::runtime_error);
    EXPECT_THROW(Form->SaveConfiguration(Folder.File("no/such/folder/x.set")), std::runtime_error);
}

TEST_F(CopyForm, CancelledBrowseChangesNothing) {
    Form->edtHeaderPicture->setText("typed.png");
    // Rejecting is what Cancel does. The handler must then leave the typed path alone rather than
    // write an empty one over it.
    OnNextDialog([this] { Form->bsSkinOpenPictureDialog1->reject(); });
    Form->bsSkinButton1Click();
    EXPECT_EQ(Form->edtHeaderPicture->text(), "typed.png");
    // The content need not be a picture, since the test is about the chosen path reaching the edit
    // box.
    Folder.Write("cover.png", "x");
    ChooseOnNextDialog(Form->bsSkinOpenPictureDialog1, Folder.File("cover.png"));
    Form->bsSkinButton2Click();
    EXPECT_EQ(Form->edtCoverPicture->text(), Folder.File("cover.png"));
}
