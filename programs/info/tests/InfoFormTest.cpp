/*
 * Drives the main window of the info box program the way a user would: the tests set controls,
 * click buttons or load and save settings files, then read back the controls, the preview
 * geometry, the recorded messages and the files left in a temporary folder. One fixture builds a
 * new form for each test and replaces its file dialog, clock and locale, so results are repeatable
 * and no dialog waits for an answer. A test sets the path the dialog is to return before it
 * triggers the load, save or browse step. The parameterized fixtures derive from that fixture and
 * add a table of cases. Everything runs on the real widgets, so an application object must exist
 * before the first test.
 */
#include "FMain.h"
#include "InfoPreview.h"
#include "MessageRecorder.h"
#include "PasteBoxes.h"
#include "StoredTextCases.h"
#include "TempProgramFolder.h"
#include "UInfoConfig.h"
#include "platform/ColorComboBox.h"
#include "platform/MemoText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The members are built in the order they are declared and destroyed in reverse, so the folder and
// the message recorder are there before the form is constructed and outlive it. Keep the form
// after them.
class InfoForm : public testing::Test {
  protected:
    TempProgramFolder Folder;
    MessageRecorder Messages;
    std::unique_ptr<TfrmMain> Form = std::make_unique<TfrmMain>();
    QStringList Offered; // titles and filters the file dialogs were opened with
    // The path the replaced file dialog hands back. It is empty until a test sets it, which the
    // form sees as a cancelled dialog.
    QString Chosen;

    void SetUp() override {
        // Stopped first, so that no tick can change the form while a test processes events.
        Form->Timer1->stop();
        // Chosen is read when the dialog is asked for, not here, so a test can set it at any point
        // before the click. Title and filter are joined with one space, giving entries such as
        // "Open file Settings files (*.set)|*.set".
        Form->ChooseFile = [this](TFileDialogKind, const QString& Title, const QString& Filter) {
            Offered << Title + " " + Filter;
            return Chosen;
        };
        // The output folder is named after this moment, so a fixed clock makes its path
        // predictable. InfoFolder() spells out the result for this date and the US locale: month
        // first, no leading zeros, and AM at the end.
        Form->Clock = [] { return QDateTime(QDate(2026, 12, 26), QTime(6, 15, 28)); };
        Form->Locale = QLocale(QLocale::English, QLocale::UnitedStates);
    }

    const TPreviewGeometry& Preview() const { return Form->Preview->Geometry(); }
    // Ends in a slash so that tests can append a file name directly. It must be kept in step with
    // the clock and locale set in SetUp.
    QString InfoFolder() const { return Folder.File("Output/Info_12_26_2026_6_15_28_AM/"); }
};

TEST_F(InfoForm, EveryMultiLineBoxPastesPlainText) {
    EXPECT_EQ(BoxesWithQtPaste(Form.get()), QStringList());
}

TEST_F(InfoForm, OpensOnTheFirstPageAndStepsThroughAll) {
    EXPECT_EQ(Form->ntbMain->currentIndex(), 0);
    // The window has not been shown, so isVisible() would be false for its children whatever their
    // own state; isHidden() tells whether the panel itself was hidden.
    EXPECT_FALSE(Form->panWizard->isHidden());
    EXPECT_FALSE(Form->btnBack->isEnabled());
    EXPECT_TRUE(Form->btnNext->isEnabled());
    for (int page = 1; page <= 3; ++page) {
        // click() does nothing on a disabled button, so reaching page 3 also proves that Next
        // stayed enabled on pages 0 to 2.
        Form->btnNext->click();
        EXPECT_EQ(Form->ntbMain->currentIndex(), page);
        EXPECT_TRUE(Form->btnBack->isEnabled());
    }
    EXPECT_FALSE(Form->btnNext->isEnabled());
    // Going back from page 3 to page 2 must enable Next again, not just change the page.
    Form->btnBack->click();
    EXPECT_TRUE(Form->btnNext->isEnabled());
}

TEST_F(InfoForm, StartsWithTheDefaults) {
    EXPECT_EQ(Form->edtBorder->value(), 1);
    EXPECT_EQ(Form->edtWidth->value(), 0);
    // Colours hold red in the low byte and blue in the high one: 0x99E2FB is red FB, green E2,
    // blue 99.
    EXPECT_EQ(Form->cbxHBgColor->SelectedColor(), 0x99E2FBu);
    EXPECT_EQ(Form->cbxBBgColor->SelectedColor(), 0xD9FFFFu);
    EXPECT_EQ(Form->cbxBSize->value(), 11);
    EXPECT_TRUE(Form->rbtLink->isChecked());
    EXPECT_TRUE(Form->rbtSaveWeb->isChecked());
    EXPECT_EQ(Form->edtFilename->text(), "infoboxsample.htm");
    // toPlainText() separates lines with a line feed, so splitting on it gives a list that can be
    // compared with the lines the generator supplies for the page head.
    EXPECT_EQ(Form->memHead->toPlainText().split(u'\n'), HeadLines());
    EXPECT_TRUE(Form->memHead->isReadOnly());
    EXPECT_EQ(Form->btnLoad->text(), "Load Configuration");
    EXPECT_EQ(Form->btnSave->parentWidget(), Form->panButtons);
}

// Never no font and never one that is not there: Arial, or the metric-compatible font
// the build installs in its place.
TEST_F(InfoForm, FontListsStartOnAnInstalledFont) {
    const bool arial = QFontDatabase::families().contains("Arial");
    for (QComboBox* list : {Form->cbxHName, Form->cbxBName}) {
        EXPECT_EQ(list->currentText(), arial ? "Arial" : "Liberation Sans");
        // findText() gives -1 for a missing entry, so this holds in both directions: Arial is in
        // the list exactly when it is installed.
        EXPECT_EQ(list->findText("Arial") >= 0, arial) << "only installed fonts are offered";
    }
}

// Edit is a pointer to member because the cases are set up before a form exists; each test applies
// it to its own form. Value is what the box must hold after Enter, not what was typed.
struct TypedNumberCase {
    const char* Name;
    QSpinBox* TfrmMain::*Edit;
    const char* Keys;
    int Value;
};

// googletest finds this function by the type of its argument and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const TypedNumberCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class InfoFormTypedNumber : public InfoForm, public testing::WithParamInterface<TypedNumberCase> {};

// Typed over the whole value, then Enter, as a user does.
TEST_P(InfoFormTypedNumber, IsBroughtIntoTheRange) {
    // The call and member access bind tighter than ->*, so GetParam().Edit is fetched first and
    // then applied to the form.
    QSpinBox* edit = Form.get()->*GetParam().Edit;
    // With the old value selected the first digit replaces it; otherwise the digits would be added
    // to the number already there.
    edit->selectAll();
    for (QChar c : QString(GetParam().Keys)) {
        // Qt numbers the digit keys consecutively, so Key_0 plus 7 is Key_7. This works for digits
        // alone, as digitValue() is -1 for other characters. The text in the event is what the
        // edit field inserts.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        // sendEvent() delivers before it returns, so an event on the stack is enough and the
        // digits arrive in order.
        QApplication::sendEvent(edit, &key);
    }
    // Enter ends the editing, which is when a number outside the range has to be corrected.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    EXPECT_EQ(edit->value(), GetParam().Value);
    // The text is checked as well as the value, since the field could go on showing the typed
    // number after the value was corrected.
    EXPECT_EQ(edit->text(), QString::number(GetParam().Value));
}

// The cases pin the ranges: border 1 to 10, width up to 800, font sizes 9 to 30. BorderAbove wants
// 10, not 2, so the second digit of 25 has to be accepted even though the number is then too
// large. SizeTwoDigits types a 1 that is below 9 on its own; correcting it before the 2 arrives
// would spoil the 12.
INSTANTIATE_TEST_SUITE_P(
    Edits, InfoFormTypedNumber,
    testing::Values(TypedNumberCase{"BorderAbove", &TfrmMain::edtBorder, "25", 10},
                    TypedNumberCase{"BorderBelow", &TfrmMain::edtBorder, "0", 1},
                    TypedNumberCase{"BorderInside", &TfrmMain::edtBorder, "7", 7},
                    TypedNumberCase{"WidthAbove", &TfrmMain::edtWidth, "900", 800},
                    TypedNumberCase{"SizeBelow", &TfrmMain::cbxHSize, "5", 9},
                    TypedNumberCase{"SizeAbove", &TfrmMain::cbxBSize, "35", 30},
                    TypedNumberCase{"SizeTwoDigits", &TfrmMain::cbxBSize, "12", 12}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(InfoForm, StyleCaptionsDoNotRunIntoTheNextBox) {
    // Widgets get their final sizes when the window is shown and its events are handled; before
    // that the geometry compared below would not be the laid-out one.
    Form->show();
    QApplication::processEvents();
    // Each row lists its boxes from left to right, which the comparisons of neighbours below rely
    // on.
    for (const auto& boxes : {std::array{Form->chkHBold, Form->chkHUnderline, Form->chkHItalic},
                              std::array{Form->chkBBold, Form->chkBUnderline, Form->chkBItalic}}) {
        // A box at least as wide as its size hint has room for its whole caption.
        for (QCheckBox* box : boxes)
            EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
        // right() is the last pixel column of the box itself, so strictly less means that
        // neighbours share no column.
        EXPECT_LT(boxes[0]->geometry().right(), boxes[1]->x());
        EXPECT_LT(boxes[1]->geometry().right(), boxes[2]->x());
    }
    EXPECT_LE(Form->chkBItalic->geometry().right(), Form->chkBItalic->parentWidget()->width());
}

TEST_F(InfoForm, CaptionsShowTheirTagsAsText) {
    QStringList captions;
    // The search goes down through all pages of the stack, not just the one showing.
    for (QLabel* label : Form->ntbMain->findChildren<QLabel*>()) {
        // A label left on Qt's automatic format may take a caption with tags for rich text and
        // swallow the tags. text() returns the string as it was set whatever the format, so this
        // check is the one that proves they are shown.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        captions << label->text();
    }
    EXPECT_TRUE(captions.contains(
        "Paste the following to your header section (in between <head>...</head>)."));
}

// The same limits as for typed numbers, but set from code, which skips the key handling: 25
// becomes 10, 900 becomes 800 and 5 becomes 9.
TEST_F(InfoForm, NumbersAreKeptInTheirRanges) {
    Form->edtBorder->setValue(25);
    Form->edtWidth->setValue(900);
    Form->cbxHSize->setValue(5);
    EXPECT_EQ(Form->edtBorder->value(), 10);
    EXPECT_EQ(Form->edtWidth->value(), 800);
    EXPECT_EQ(Form->cbxHSize->value(), 9);
}

// Link is the expected state of the link text and address fields, Image that of the image field
// and its browse button.
struct TargetCase {
    const char* Name;
    QRadioButton* TfrmMain::*Radio;
    bool Link;
    bool Image;
};

void PrintTo(const TargetCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class InfoFormTarget : public InfoForm, public testing::WithParamInterface<TargetCase> {};

// Each case starts from a new form on which rbtLink is already checked. For the Link case
// setChecked() therefore changes nothing, and the test checks the state the form opens in.
TEST_P(InfoFormTarget, EnablesOnlyItsFields) {
    (Form.get()->*GetParam().Radio)->setChecked(true);
    EXPECT_EQ(Form->edtLinkText->isEnabled(), GetParam().Link);
    EXPECT_EQ(Form->edtLinkURL->isEnabled(), GetParam().Link);
    EXPECT_EQ(Form->edtImage->isEnabled(), GetParam().Image);
    EXPECT_EQ(Form->btnBrowseImage->isEnabled(), GetParam().Image);
}

INSTANTIATE_TEST_SUITE_P(Targets, InfoFormTarget,
                         testing::Values(TargetCase{"Image", &TfrmMain::rbtImage, false, true},
                                         TargetCase{"Cell", &TfrmMain::rbtCell, false, false},
                                         TargetCase{"Layer", &TfrmMain::rbtLayer, false, false},
                                         TargetCase{"Link", &TfrmMain::rbtLink, true, false}),
                         [](const auto& info) { return info.param.Name; });

// No events are processed between a change and its check, so the handler of each control has to
// update the geometry at once.
TEST_F(InfoForm, PreviewFollowsEveryChange) {
    Form->edtBorder->setValue(10);
    // The box starts at 248, 284 and is 253 wide. A border of 10 moves the band to 258, 294 and
    // takes 10 from both sides, leaving 233.
    EXPECT_EQ(Preview().HeaderBand, QRect(258, 294, 233, 21));
    EXPECT_EQ(Preview().PenWidth, 10);
    Form->edtWidth->setValue(500);
    // The width setting does not change the drawn box, which stays at 253.
    EXPECT_EQ(Preview().Box.width(), 253);
    Form->cbxHSize->setValue(30);
    // Label heights are the font size plus 3, so 30 gives 33, and 9 gives 12 below.
    EXPECT_EQ(Preview().Header.Font.Height, 33);
    Form->cbxBSize->setValue(9);
    EXPECT_EQ(Preview().Title.Font.Height, 12);
    EXPECT_EQ(Preview().Body.Font.Height, 12);
    Form->cbxBrdColor->SetSelectedColor(0x0000FF);
    EXPECT_EQ(Preview().PenColor, 0x0000FFu);
    Form->cbxHBgColor->SetSelectedColor(0x123456);
    EXPECT_EQ(Preview().HeaderColor, 0x123456u);
    Form->cbxBColor->SetSelectedColor(0x00FF00);
    EXPECT_EQ(Preview().Title.Color, 0x00FF00u);
    Form->chkBBold->setChecked(true);
    Form->chkBItalic->setChecked(true);
    EXPECT_TRUE(Preview().Body.Font.Bold);
    EXPECT_TRUE(Preview().Title.Font.Italic);
    Form->chkBBold->setChecked(false);
    EXPECT_FALSE(Preview().Body.Font.Bold);
    // The title label follows the body styles except for bold, which it keeps when the body loses
    // it.
    EXPECT_TRUE(Preview().Title.Font.Bold);
    Form->chkHUnderline->setChecked(true);
    EXPECT_TRUE(Preview().Header.Font.Underline);
    // Header styles are separate: the bold switched on and off for the body must not have reached
    // the header.
    EXPECT_FALSE(Preview().Header.Font.Bold);
}

TEST_F(InfoForm, PreviewPaintsBorderBandAndBox) {
    Form->edtBorder->setValue(10);
    Form->cbxBrdColor->SetSelectedColor(0x0000FF);
    // grab() paints the widget into a pixmap even though the window was never shown.
    QImage image = Form->Preview->grab().toImage();
    // Points in page coordinates: the border, the header band, the body below the texts.
    auto at = [&](int X, int Y) {
        // The points are given relative to the page, the image starts at the preview's own corner,
        // so the preview's position is subtracted.
        return QColorToColor(image.pixelColor(QPoint(X, Y) - Form->Preview->pos()));
    };
    // The box covers x 248 to 500 and y 284 to 375. With a border of 10 this point lies in the
    // left edge and 495, 370 in the lower right corner; 490, 312 is in the last column of the
    // header band, which spans x 258 to 490 and y 294 to 314.
    EXPECT_EQ(at(250, 330), 0x0000FFu);
    EXPECT_EQ(at(495, 370), 0x0000FFu);
    EXPECT_EQ(at(262, 297), 0x99E2FBu);
    EXPECT_EQ(at(490, 312), 0x99E2FBu);
    EXPECT_EQ(at(480, 360), 0xD9FFFFu);
}

// Two colours without a name are set one after the other. The second must reach the preview too,
// even if the list still stands on an entry for custom colours.
TEST_F(InfoForm, CustomColourStaysSelectedAndStillRunsTheHandler) {
    Form->cbxHBgColor->SetSelectedColor(0x010203);
    Form->cbxHBgColor->SetSelectedColor(0x040506);
    EXPECT_EQ(Preview().HeaderColor, 0x040506u);
    // Full red in the low byte is a named colour, so the list must move to that name rather than
    // treat the value as custom.
    Form->cbxHBgColor->SetSelectedColor(0x0000FF);
    EXPECT_EQ(Form->cbxHBgColor->currentText(), "Red");
}

// The heights are those of font sizes 9, 11 and 30. The full height of the chosen font, ascent
// plus descent, may not exceed the cell and may fall short by at most 2 pixels: for 12 it must be
// 10 to 12.
TEST_F(InfoForm, LabelFontFillsTheCellHeight) {
    for (int height : {12, 14, 33}) {
        QFontMetrics metrics(LabelFont({"DejaVu Sans", height, false, false, false}));
        EXPECT_LE(metrics.height(), height);
        EXPECT_GE(metrics.height(), height - 2);
    }
}

// The file is written from a settings object without touching the form, so whatever changes in the
// window comes from the load. The geometry and the enabled fields show that the handlers ran, not
// just that the values were set.
TEST_F(InfoForm, LoadingRunsTheHandlers) {
    TInfoBoxSettings s;
    s.Border = 10;
    s.Target = TTarget::Image;
    s.Body.Bold = true;
    s.Header.FontSize = 30;
    s.Header.FontName = "no such font";
    s.Output = "mine.htm";
    // Width and bold text are not set in s. They are given values here to show that loading leaves
    // these two controls as they were.
    Form->edtWidth->setValue(120);
    Form->edtBoldText->setText("title");
    ASSERT_TRUE(SaveConfiguration(Folder.File("a.set"), s));
    Chosen = Folder.File("a.set");
    Form->btnLoadClick();
    EXPECT_EQ(Messages.Texts(), QStringList{"Configuration loaded successfully!"});
    EXPECT_EQ(Preview().HeaderBand, QRect(258, 294, 233, 21));
    EXPECT_EQ(Preview().Header.Font.Height, 33);
    EXPECT_TRUE(Preview().Body.Font.Bold);
    EXPECT_TRUE(Form->edtImage->isEnabled());
    EXPECT_FALSE(Form->edtLinkText->isEnabled());
    // A font that is not in the list leaves nothing selected instead of falling back to another
    // font.
    EXPECT_EQ(Form->cbxHName->currentIndex(), -1);
    EXPECT_EQ(Form->edtFilename->text(), "mine.htm");
    EXPECT_EQ(Form->edtWidth->value(), 120);
    EXPECT_EQ(Form->edtBoldText->text(), "title");
    // value(0) gives an empty string when no dialog was asked for, so a failure is reported
    // instead of an index out of range.
    EXPECT_EQ(Offered.value(0), "Open file Settings files (*.set)|*.set");
}

TEST_F(InfoForm, SaveAndLoadRestoreTheControls) {
    Form->edtBorder->setValue(4);
    Form->cbxBColor->SetSelectedColor(0x0000FF);
    Form->chkHItalic->setChecked(true);
    Form->rbtCell->setChecked(true);
    Form->edtHeaderText->setText("Tom's");
    Form->memBodyText->setPlainText("one\ntwo\nthree");
    Form->rbtClipboard->setChecked(true);
    Chosen = Folder.File("b.set");
    Form->btnSaveClick();
    EXPECT_EQ(Messages.Texts(), QStringList{"Configuration saved successfully!"});
    EXPECT_EQ(Offered.value(0), "Save file Settings files (*.set)|*.set");
    TInfoBoxSettings saved = Form->CurrentSettings();
    // Puts the controls back to the defaults first; without this the load could do nothing and the
    // checks below would still pass.
    Form->ApplySettings(TInfoBoxSettings());
    ASSERT_TRUE(Form->LoadConfiguration(Chosen));
    TInfoBoxSettings loaded = Form->CurrentSettings();
    EXPECT_EQ(loaded.Border, 4);
    EXPECT_EQ(loaded.Body.Color, 0x0000FFu);
    EXPECT_TRUE(loaded.Header.Italic);
    EXPECT_EQ(loaded.Target, TTarget::Cell);
    EXPECT_EQ(loaded.HeaderText, "Tom's");
    // Compared with the settings taken before the save, so the test does not depend on how line
    // breaks are represented in them.
    EXPECT_EQ(loaded.BodyText, saved.BodyText);
    EXPECT_EQ(loaded.OutputFormat, TOutputFormat::Clipboard);
}

// A file written as the format says, with references, marks and raw code-page text in its
// text fields, loads into the window and saves back byte for byte.
class InfoFormStoredText : public InfoForm, public testing::WithParamInterface<TStoredTextCase> {};

TEST_P(InfoFormStoredText, LoadsAndSavesBackByteForByte) {
    // The form's own file serves as the template: it has the tags in the order the form writes
    // them, which the byte comparison at the end needs. The stored text then replaces the values
    // of the six text fields.
    ASSERT_TRUE(Form->SaveConfiguration(Folder.File("start.set")));
    const QByteArray file = WithTagValues(
        Folder.Read("start.set"),
        {"LinkText", "LinkURL", "Image", "HeaderText", "BodyText", "Output"}, GetParam().Stored);
    // A line is put in front of the body text so that a line break is also carried through the
    // load and the save.
    Folder.Write("typed.set", WithTagValues(file, {"BodyText"}, "first\r\n" + GetParam().Stored));
    ASSERT_TRUE(Form->LoadConfiguration(Folder.File("typed.set")));
    EXPECT_EQ(Form->edtHeaderText->text(), GetParam().Read);
    EXPECT_EQ(MemoText(Form->memBodyText), "first\r\n" + GetParam().Read);
    ASSERT_TRUE(Form->SaveConfiguration(Folder.File("saved.set")));
    // Equal bytes mean that the text is not merely read correctly: a reference or mark must also
    // be written back in the form in which it was stored.
    EXPECT_EQ(Folder.Read("saved.set"), Folder.Read("typed.set"));
}

INSTANTIATE_TEST_SUITE_P(Stored, InfoFormStoredText, testing::ValuesIn(StoredTextCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(InfoForm, MissingFileIsNotReportedAsLoaded) {
    Chosen = Folder.File("gone.set");
    Form->btnLoadClick();
    // Asserted, not expected, because the lines below index the first message.
    ASSERT_EQ(Messages.Messages().size(), 1);
    EXPECT_EQ(Messages.Messages()[0].Type, mtError);
    EXPECT_NE(Messages.Texts()[0], "Configuration loaded successfully!");
}

// Values are applied in file order until one fails. Border and border colour come before the bad
// #zz and take effect; the header colour and the header text stay as they were.
TEST_F(InfoForm, BadValueStopsTheLoadAfterTheFieldsBeforeIt) {
    Folder.Write("bad.set", "<%%Border%%>6<%%/Border%%>\r\n<%%BorderColor%%>#0000FF"
                            "<%%/BorderColor%%>\r\n<%%HBgColor%%>#zz<%%/HBgColor%%>\r\n");
    Form->edtHeaderText->setText("kept");
    Chosen = Folder.File("bad.set");
    Form->btnLoadClick();
    ASSERT_EQ(Messages.Messages().size(), 1);
    EXPECT_EQ(Messages.Messages()[0].Type, mtError);
    EXPECT_EQ(Form->edtBorder->value(), 6);
    // The file holds colours as red, green, blue, so #0000FF is blue, which is 0xFF0000 with red
    // in the low byte.
    EXPECT_EQ(Preview().PenColor, 0xFF0000u);
    EXPECT_EQ(Form->cbxHBgColor->SelectedColor(), 0x99E2FBu);
    EXPECT_EQ(Form->edtHeaderText->text(), "kept");
}

TEST_F(InfoForm, BrowseOffersImagesAndKeepsTheTextOnCancel) {
    // The browse button is enabled for the image target alone, and a click on a disabled button
    // would do nothing.
    Form->rbtImage->setChecked(true);
    Form->edtImage->setText("old.gif");
    // Chosen is still empty here, so this click stands for a cancelled dialog.
    Form->btnBrowseImage->click();
    EXPECT_EQ(Form->edtImage->text(), "old.gif");
    Chosen = "/pics/new.jpg";
    Form->btnBrowseImage->click();
    EXPECT_EQ(Form->edtImage->text(), "/pics/new.jpg");
    // Index 1 is the second click; the cancelled dialog was recorded as well.
    EXPECT_EQ(Offered.value(1), "Open file Image files (*.gif, *.jpg)|*.gif;*.jpg");
}

TEST_F(InfoForm, SampleModeNeedsAFileName) {
    Form->edtFilename->setText("   ");
    Form->btnFinish->click();
    EXPECT_EQ(Messages.Texts(), QStringList{"Please provide a valid output filename."});
    EXPECT_EQ(Messages.Messages()[0].Type, mtInformation);
    // The name is checked before anything is generated, so a refused run leaves no output folder
    // behind. Spaces alone count as no name.
    EXPECT_FALSE(QDir(Folder.File("Output")).exists());
}

TEST_F(InfoForm, SampleModeWritesThePage) {
    Form->btnFinish->click();
    EXPECT_TRUE(QFile::exists(InfoFolder() + "infoboxsample.htm"));
    EXPECT_EQ(Messages.Texts(),
              QStringList{"You have successful saved your file as:\n\r" + InfoFolder() +
                          "infoboxsample.htm\n\rPlease don't forget to also upload the info.js "
                          "and infostyle.css files located in the Output folder."});
}

// In this mode the element goes to the box and the clipboard as the same text. The script is still
// written, as the pasted element needs it, but no sample page is.
TEST_F(InfoForm, ClipboardModeShowsAndCopiesTheElement) {
    Form->rbtClipboard->setChecked(true);
    Form->rbtLayer->setChecked(true);
    Form->edtHeaderText->setText("H");
    Form->btnFinish->click();
    QString element = Form->memElement->toPlainText();
    EXPECT_TRUE(element.startsWith("<div onMouseOver=\"infobox('H',"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), element);
    EXPECT_TRUE(QFile::exists(InfoFolder() + "info.js"));
    EXPECT_FALSE(QFile::exists(InfoFolder() + "infoboxsample.htm"));
    EXPECT_EQ(Messages.Texts(),
              QStringList{"You have successful generate your code!\n\rPlease don't forget to also "
                          "upload the info.js and infostyle.css files located in the Output "
                          "folder."});
}

TEST_F(InfoForm, ClipboardElementIsPlainAsciiForPagesOfAnyCharset) {
    Form->rbtClipboard->setChecked(true);
    Form->rbtLayer->setChecked(true);
    Form->edtHeaderText->setText(QString::fromUtf8("Größe €"));
    Form->btnFinish->click();
    QString element = Form->memElement->toPlainText();
    // Letters outside ASCII become decimal character references: ö is 246, ß is 223 and the euro
    // sign is 8364.
    EXPECT_TRUE(element.startsWith("<div onMouseOver=\"infobox('Gr&#246;&#223;e &#8364;',"))
        << element.toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), element);
}

TEST_F(InfoForm, FailedFolderLeavesClipboardAndElement) {
    // A plain file with the name of the output folder makes creating that folder fail.
    Folder.Write("Output", "in the way");
    // Known text is put in both places beforehand, so that the checks can tell untouched from
    // overwritten or cleared.
    QGuiApplication::clipboard()->setText("the user's text");
    Form->memElement->setPlainText("earlier code");
    Form->rbtClipboard->setChecked(true);
    Form->btnFinish->click();
    EXPECT_EQ(Messages.Texts(), QStringList{"Can't create the output folder! Check the output "
                                            "path you provided."});
    EXPECT_EQ(Messages.Messages()[0].Type, mtError);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's text");
    EXPECT_EQ(Form->memElement->toPlainText(), "earlier code");
}

} // namespace
