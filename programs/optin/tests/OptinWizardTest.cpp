/*
 * Drives the wizard's main form in process through its own widgets and checks the page shown, the
 * captions, the enabled fields, the messages and the files written. The base fixture gives each
 * test a fresh form in a temporary program folder, records the messages and replaces the file
 * dialogs with a callback that returns a path set by the test. That path must therefore be set
 * before a button that opens a dialog is clicked. Tables of cases cover moving between pages,
 * captions, enabling and picture tags, and the later tests send settings files through loading and
 * saving.
 */
#include "FMain.h"
#include "MessageRecorder.h"
#include "OptinTestSupport.h"
#include "PasteBoxes.h"
#include "StoredTextCases.h"
#include "UOptinConfig.h"
#include "platform/ClickLabel.h"
#include "platform/MemoText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The folder and the recorder are declared before the form, so they exist when its constructor
// runs and are destroyed after it. The form takes its default output path from that folder.
class OptinWizard : public testing::Test {
  protected:
    OptinFolder Folder;
    MessageRecorder Messages;
    std::unique_ptr<TfrmMain> Form = std::make_unique<TfrmMain>();
    QStringList Offered; // titles and filters the dialogs were opened with
    // The path the next dialog returns. Left empty it stands for a cancelled dialog.
    QString Chosen;

    void SetUp() override {
        // Keeps the timer from changing the form between the steps of a test.
        Form->Timer1->stop();
        // The kind of dialog is ignored; title and filter are joined with a blank, so a folder
        // dialog without a filter is noted as "Select folder " with the blank at its end.
        Form->ChooseFile = [this](TFileDialogKind, const QString& Title, const QString& Filter) {
            Offered << Title + " " + Filter;
            return Chosen;
        };
    }

    // The start button brings up the wizard panel on page 1; setting the index afterwards skips
    // the checks that the Next button makes, so a test can begin on a page whose predecessors are
    // not filled in.
    void GoTo(int Page) {
        Form->btnStart->click();
        Form->ntbMain->setCurrentIndex(Page);
    }
    // isHidden reads the label's own flag and works although most tests do not show the window.
    // isVisible would be false for every label until then.
    QStringList Labels() const {
        QStringList captions;
        for (QLabel* label : Form->lbl)
            captions << (label->isHidden() ? "-" : label->text());
        return captions;
    }
    // textCursor returns a copy, so the moved cursor has to be handed back to the memo.
    void SetCaret(QPlainTextEdit* Memo, int Position) {
        QTextCursor cursor = Memo->textCursor();
        cursor.setPosition(Position);
        Memo->setTextCursor(cursor);
    }
};

TEST_F(OptinWizard, EveryMultiLineBoxPastesPlainText) {
    // The helper lists the boxes that fail, so an empty list is a pass and a failure prints their
    // names.
    EXPECT_EQ(BoxesWithQtPaste(Form.get()), QStringList());
}

TEST_F(OptinWizard, StartsOnTheWelcomePageWithTheFirstServiceLabels) {
    EXPECT_EQ(Form->ntbMain->currentIndex(), 0);
    EXPECT_TRUE(Form->panWizard->isHidden());
    EXPECT_EQ(Form->edtOutput->text(), Folder.Path() + "Output");
    EXPECT_EQ(Form->FolderPickerStart, Folder.Path() + "Output");
    EXPECT_EQ(Labels(), QStringList({"Account ID:", "List or Campaign Name:",
                                     "Optional Tracking Mode:", "Optional Redirect URL:",
                                     "Form Title Text:", "Submit Button Title:", "-"}));
    // The sixth service and the two WordPress outputs are hidden but still work: a loaded settings
    // file can select them, as the configuration tests below do.
    EXPECT_TRUE(Form->opt[5]->isHidden());
    EXPECT_TRUE(Form->rbtWPPlugin->isHidden());
    EXPECT_TRUE(Form->rbtWPWidget->isHidden());
    EXPECT_EQ(Form->CurrentSettings().OutputPath, Folder.Path() + "Output");
}

TEST_F(OptinWizard, StartShowsPageOneAndRestartsThere) {
    Form->btnStart->click();
    EXPECT_FALSE(Form->panWizard->isHidden());
    EXPECT_EQ(Form->ntbMain->currentIndex(), 1);
    EXPECT_FALSE(Form->btnBack->isEnabled());
    EXPECT_TRUE(Form->btnNext->isEnabled());
    Form->edtDomain->setText("kept.com");
    // Moves away from page 1 so that the second click has something to reset. The page goes back,
    // the typed domain stays.
    Form->ntbMain->setCurrentIndex(5);
    Form->btnStart->click();
    EXPECT_EQ(Form->ntbMain->currentIndex(), 1);
    EXPECT_EQ(Form->edtDomain->text(), "kept.com");
}

struct NavCase {
    const char* Name;
    int Page;
    // Runs after the page is reached and before the button is clicked, so it can also change a
    // choice that belongs to an earlier page.
    std::function<void(TfrmMain&, const OptinFolder&)> Arrange;
    bool Back;
    int Expected;
    QString Message; // empty when none is shown
};

class Navigation : public OptinWizard, public testing::WithParamInterface<NavCase> {};

// Clicks one button and compares both the page and the complete list of messages. A refused step
// must leave the page as it was and explain itself once; an accepted one must show nothing.
TEST_P(Navigation, MovesOrExplains) {
    const NavCase& c = GetParam();
    GoTo(c.Page);
    c.Arrange(*Form, Folder);
    (c.Back ? Form->btnBack : Form->btnNext)->click();
    EXPECT_EQ(Form->ntbMain->currentIndex(), c.Expected);
    EXPECT_EQ(Messages.Texts(), c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
    for (const RecordedMessage& m : Messages.Messages())
        EXPECT_EQ(m.Type, mtInformation);
}

void Nothing(TfrmMain&, const OptinFolder&) {}

// Number counts from 1 like the cases, while opt counts from 0, so Service(4, ...) clicks opt[3].
// The lambda captures copies, which it needs because it is called long after this function has
// returned.
auto Service(int Number, const QString& First, const QString& Second) {
    return [=](TfrmMain& F, const OptinFolder&) {
        F.opt[Number - 1]->click();
        F.edit[0]->setText(First);
        F.edit[1]->setText(Second);
    };
}

auto Domain(const QString& Text) {
    return [=](TfrmMain& F, const OptinFolder&) { F.edtDomain->setText(Text); };
}

// Sets a good domain first. It is checked on the same page, and a blank one would bring up its own
// message in place of the one about the form's name.
auto FormName(const QString& Name) {
    return [=](TfrmMain& F, const OptinFolder&) {
        F.edtDomain->setText("www.example.com");
        F.edtFormName->setText(Name);
    };
}

const QString FormNameRefused = "Please provide a valid Form Name: it names the form's file, so "
                                "it may not be blank or contain \"/\" or \"\\\".";

auto Overlay(const QString& Url) {
    return [=](TfrmMain& F, const OptinFolder&) {
        F.rbtOverlay->click();
        F.edtURLOverlay->setText(Url);
    };
}

// The path is filled in either way and just the file differs, so the missing case tests for the
// file itself and not for an empty edit.
auto Image(bool Exists) {
    return [=](TfrmMain& F, const OptinFolder& Folder) {
        if (Exists)
            Folder.Write("ok.gif", "GIF89a");
        F.rbtImage->click();
        F.edtImageOk->setText(Folder.File("ok.gif"));
    };
}

auto Custom(TfrmMain& F, const OptinFolder&) {
    F.rbtcustom->setChecked(true);
}

INSTANTIATE_TEST_SUITE_P(
    States, Navigation,
    testing::Values(
        NavCase{"WelcomeNext", 0, Nothing, false, 0, ""},
        NavCase{"TemplateGoesToAccount", 1, Nothing, false, 2, ""},
        NavCase{"PastedGoesToPaste", 1, Custom, false, 3, ""},
        NavCase{"AccountIdBlank", 2, Service(1, " ", "list"), false, 2,
                "Please provide a valid Account ID."},
        NavCase{"MerchantIdOnlyBlanks", 2, Service(2, "   ", "ar"), false, 2,
                "Please provide a valid Merchant ID."},
        NavCase{"AccountIdOnlyControlCharacters", 2, Service(1, "\x01\x1f", "list"), false, 2,
                "Please provide a valid Account ID."},
        NavCase{"ListIdBlank", 2, Service(4, "user", ""), false, 2,
                "Please provide a valid List ID."},
        NavCase{"AccountIdDemandedForGetResponse", 2, Service(3, "", "list"), false, 2,
                "Please provide a valid Account ID."},
        NavCase{"ListDemandedForAWeber", 2, Service(5, "a", "\t"), false, 2,
                "Please provide a valid List or Campaign Name."},
        NavCase{"AccountGiven", 2, Service(1, "a", "b"), false, 4, ""},
        NavCase{"EmptyPasteGoesOn", 3, [](TfrmMain& F, const OptinFolder&) { F.memForm->clear(); },
                false, 4, ""},
        NavCase{"DomainBlank", 4, Domain("  "), false, 4, "Please provide a valid Domain."},
        NavCase{"DomainWithoutDot", 4, Domain("localhost"), false, 4,
                "Please provide a valid Domain."},
        NavCase{"DotBetweenBlanks", 4, Domain(" . "), false, 5, ""},
        NavCase{"DomainGiven", 4, Domain("www.example.com"), false, 5, ""},
        NavCase{"DomainWithABlankInside", 4, Domain("www.exa mple.com"), false, 4,
                "Please provide a valid Domain."},
        NavCase{"FormNameLeavingTheFormsFolder", 4, FormName("../../evil"), false, 4,
                FormNameRefused},
        NavCase{"FormNameWithBackslash", 4, FormName("a\\b"), false, 4, FormNameRefused},
        NavCase{"FormNameBlank", 4, FormName(" "), false, 4, FormNameRefused},
        NavCase{"FormNameOfTwoDots", 4, FormName(".."), false, 4, FormNameRefused},
        NavCase{"FormNameWithBlankAndDots", 4, FormName("My form..v2"), false, 5, ""},
        NavCase{"MessagesNext", 5, Nothing, false, 6, ""},
        NavCase{"OverlayWithoutUrl", 6, Overlay(""), false, 6, "Please provide a valid Page URL."},
        NavCase{"OverlayUrlOfOneBlank", 6, Overlay(" "), false, 7, ""},
        NavCase{"ImageMissing", 6, Image(false), false, 6, "Please provide a valid image path."},
        NavCase{"ImageExists", 6, Image(true), false, 7, ""},
        NavCase{"TextMessageNext", 6, Nothing, false, 7, ""},
        NavCase{"LastPageNext", 7, Nothing, false, 7, ""},
        NavCase{"SourceBack", 1, Nothing, true, 1, ""},
        NavCase{"AccountBack", 2, Nothing, true, 1, ""},
        NavCase{"PasteBack", 3, Nothing, true, 1, ""},
        NavCase{"DomainBackToAccount", 4, Nothing, true, 2, ""},
        NavCase{"DomainBackFollowsTheChoiceNow", 4, Custom, true, 3, ""},
        NavCase{"MessagesBack", 5, Nothing, true, 4, ""},
        NavCase{"AfterSuccessBack", 6, Nothing, true, 5, ""},
        NavCase{"OutputBack", 7, Nothing, true, 6, ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Next stores the trimmed text in the edit, so the blank in front and the tab behind are gone for
// the later steps too.
TEST_F(OptinWizard, DomainLosesTheBlanksAroundIt) {
    GoTo(4);
    Form->edtDomain->setText(" www.example.com\t");
    Form->btnNext->click();
    EXPECT_EQ(Form->ntbMain->currentIndex(), 5);
    EXPECT_EQ(Form->edtDomain->text(), "www.example.com");
}

TEST_F(OptinWizard, PageChangeEnablesTheButtonsAndOffersPostingForTemplatesOnly) {
    GoTo(7);
    EXPECT_TRUE(Form->btnBack->isEnabled());
    EXPECT_FALSE(Form->btnNext->isEnabled());
    Form->rbtcustom->setChecked(true);
    // The posting choice is shown or hidden when the page changes, so the radio is set first and
    // the move to page 4 follows.
    Form->ntbMain->setCurrentIndex(4);
    for (QWidget* w : std::initializer_list<QWidget*>{Form->rbtAjax, Form->rbtNormal, Form->lblAjax,
                                                      Form->lblNormal})
        EXPECT_TRUE(w->isHidden());
    // Setting index 4 while page 4 is showing would not signal a change. The detour over page 1
    // makes the second visit a real one.
    Form->ntbMain->setCurrentIndex(1);
    Form->rbtTemplate->setChecked(true);
    Form->ntbMain->setCurrentIndex(4);
    EXPECT_FALSE(Form->rbtAjax->isHidden());
    EXPECT_FALSE(Form->lblNormal->isHidden());
}

// Names a widget for a failure message: by its object name, else by a label's text in quotes, else
// by its class.
std::string Name(QWidget* W) {
    if (!W->objectName().isEmpty())
        return W->objectName().toStdString();
    auto* label = qobject_cast<QLabel*>(W);
    return label ? "\"" + label->text().toStdString() + "\"" : W->metaObject()->className();
}

// What of a control's text would not show in its place, or "" when all of it shows.
std::string CutOff(QWidget* W) {
    // A wrapped label is judged by height: if its text needs 45 pixels at the label's width and
    // the label is 30 high, it is cut off. Everything else is judged by the width its size hint
    // asks for.
    auto* label = qobject_cast<QLabel*>(W);
    bool fits = label && label->wordWrap()
                    ? label->heightForWidth(label->width()) <= label->height()
                    : W->sizeHint().width() <= W->width();
    return fits ? std::string() : Name(W) + " is cut off";
}

// Every page as the user sees it: each caption whole, no control over another,
// everything inside the page.
TEST_F(OptinWizard, EveryPageShowsItsControlsWholeAndApart) {
    // The fullest state is set up first, with the window shown, the seventh account row in use and
    // a progress picture chosen, so that crowding shows.
    Form->show();
    Form->opt[5]->setChecked(true); // all seven account rows
    Form->cbxProgress->setCurrentText("Greenwait");
    for (int page = 0; page < Form->ntbMain->count(); ++page) {
        GoTo(page);
        QWidget* shown = Form->ntbMain->currentWidget();
        QList<QWidget*> controls;
        // Direct children are enough, and going deeper would be wrong: the inner parts of a
        // compound control lie over their own parent and would be reported as overlaps.
        for (QWidget* w : shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden())
                controls << w;
        for (int i = 0; i < controls.size(); ++i) {
            QWidget* w = controls[i];
            if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
                EXPECT_EQ(CutOff(w), "") << "page " << page;
            }
            // geometry is given in the coordinates of the parent, here the page, so it can be
            // compared with the page's rect directly.
            EXPECT_TRUE(shown->rect().contains(w->geometry()))
                << "page " << page << ": " << Name(w) << " leaves the page";
            // Starting at i + 1 compares each pair once and no control with itself. Controls whose
            // edges merely touch do not intersect.
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(w->geometry().intersects(controls[j]->geometry()))
                    << "page " << page << ": " << Name(w) << " over " << Name(controls[j]);
        }
    }
}

// Prompts and messages go into the form as typed: Tab moves on instead of
// writing a tab into them.
TEST_F(OptinWizard, TabLeavesTheMemosAsTheyAre) {
    Form->show();
    for (QPlainTextEdit* memo : Form->ntbMain->findChildren<QPlainTextEdit*>()) {
        // Relies on each memo being a direct child of its page; for a deeper one indexOf would
        // return -1.
        GoTo(Form->ntbMain->indexOf(memo->parentWidget()));
        // A disabled widget ignores key events and would pass without having been tested.
        memo->setEnabled(true);
        const QString before = memo->toPlainText();
        // The event carries the tab as its text, as a real key press does. Without it an editor
        // would have nothing to insert and the test would prove nothing.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
        QApplication::sendEvent(memo, &tab);
        EXPECT_EQ(memo->toPlainText(), before) << memo->objectName().toStdString();
    }
}

struct LabelCase {
    // Counts from 1, so service 6 is opt[5].
    int Service;
    QStringList Labels;
};

class ServiceLabels : public OptinWizard, public testing::WithParamInterface<LabelCase> {};

// Row seven belongs to service 6 alone. Hiding it must not clear what was typed, so the text is
// checked for the other services too.
TEST_P(ServiceLabels, FollowTheChosenService) {
    Form->edit[6]->setText("kept");
    Form->opt[GetParam().Service - 1]->setChecked(true);
    EXPECT_EQ(Labels(), GetParam().Labels);
    EXPECT_EQ(Form->edit[6]->isHidden(), GetParam().Service != 6);
    EXPECT_EQ(Form->edit[6]->text(), "kept");
}

const QString Tracking = "Optional Tracking Mode:", Redirect = "Optional Redirect URL:",
              Title = "Form Title Text:", Submit = "Submit Button Title:";

// The first service is the default and is checked by the start page test. Service 6 is the one
// that changes the fourth caption, to "Action URL of Form:", and fills the seventh place.
INSTANTIATE_TEST_SUITE_P(
    Services, ServiceLabels,
    testing::Values(
        LabelCase{
            2,
            {"Merchant ID:", "Default Autoresponder ID:", Tracking, Redirect, Title, Submit, "-"}},
        LabelCase{
            3, {"Account ID:", "List or Campaign Name:", Tracking, Redirect, Title, Submit, "-"}},
        LabelCase{4, {"User ID:", "List ID:", Tracking, Redirect, Title, Submit, "-"}},
        LabelCase{
            5, {"Account ID:", "List or Campaign Name:", Tracking, Redirect, Title, Submit, "-"}},
        LabelCase{6,
                  {"Account ID:", "List or Campaign Name:", Tracking, "Action URL of Form:", Title,
                   Submit, "Optional Notification Email:"}}),
    [](const auto& Info) { return std::to_string(Info.param.Service); });

// Goes back from the sixth service to see that both of its changes are undone: the extra row and
// the caption of row four.
TEST_F(OptinWizard, LeavingTheSixthServiceHidesRowSeven) {
    Form->opt[5]->setChecked(true);
    Form->opt[0]->setChecked(true);
    EXPECT_TRUE(Form->lbl[6]->isHidden());
    EXPECT_TRUE(Form->edit[6]->isHidden());
    EXPECT_EQ(Form->lbl[3]->text(), "Optional Redirect URL:");
}

struct EnableCase {
    const char* Name;
    std::function<void(TfrmMain&)> Choose;
    // Object names in the order in which the test walks through the widgets; a new case must keep
    // to that order.
    QStringList Enabled;
};

class FieldEnabling : public OptinWizard, public testing::WithParamInterface<EnableCase> {};

// Builds a list of what is enabled and compares it whole, so a field left enabled by mistake fails
// like one wrongly disabled.
TEST_P(FieldEnabling, FollowsTheChosenRadio) {
    GetParam().Choose(*Form);
    QStringList enabled;
    for (QWidget* w : std::initializer_list<QWidget*>{
             Form->memTextOk, Form->edtURLOverlay, Form->edtWidthOverlay, Form->edtHeightOverlay,
             Form->edtImageOk, Form->btnBrowseImageOk, Form->memErrorMsg, Form->edtFilename,
             Form->edtWPBlog})
        if (w->isEnabled())
            enabled << w->objectName();
    EXPECT_EQ(enabled, GetParam().Enabled);
}

// Two independent groups are at work. The choice after success switches between the text, the
// overlay fields and the image fields; the output choice switches the file name off for the
// clipboard and swaps it for the blog address with the plugin and the widget. The error message
// stays enabled throughout.
INSTANTIATE_TEST_SUITE_P(
    Radios, FieldEnabling,
    testing::Values(
        EnableCase{"Defaults", [](TfrmMain&) {}, {"memTextOk", "memErrorMsg", "edtFilename"}},
        EnableCase{
            "Overlay",
            [](TfrmMain& F) { F.rbtOverlay->click(); },
            {"edtURLOverlay", "edtWidthOverlay", "edtHeightOverlay", "memErrorMsg", "edtFilename"}},
        EnableCase{"Image",
                   [](TfrmMain& F) { F.rbtImage->click(); },
                   {"edtImageOk", "btnBrowseImageOk", "memErrorMsg", "edtFilename"}},
        EnableCase{"ImageThenText",
                   [](TfrmMain& F) {
                       // Chooses the image and then returns to the text, to see that the image
                       // fields are disabled again.
                       F.rbtImage->click();
                       F.rbtDisplayOk->click();
                   },
                   {"memTextOk", "memErrorMsg", "edtFilename"}},
        EnableCase{"Clipboard",
                   [](TfrmMain& F) { F.rbtClipboard->click(); },
                   {"memTextOk", "memErrorMsg"}},
        EnableCase{"Plugin",
                   [](TfrmMain& F) { F.rbtWPPlugin->setChecked(true); },
                   {"memTextOk", "memErrorMsg", "edtWPBlog"}},
        EnableCase{"Widget",
                   [](TfrmMain& F) { F.rbtWPWidget->setChecked(true); },
                   {"memTextOk", "memErrorMsg", "edtWPBlog"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(OptinWizard, ProgressPreviewShowsTheAnimatedPicture) {
    Form->cbxProgress->setCurrentText("Greenwait");
    EXPECT_FALSE(Form->RxGIFAnimator1->isHidden());
    EXPECT_TRUE(Form->ProgressMovie->isValid());
    // A GIF with a single frame would be valid too but would not move.
    EXPECT_GT(Form->ProgressMovie->frameCount(), 1);
    EXPECT_EQ(Form->ProgressMovie->state(), QMovie::Running);
    EXPECT_TRUE(Form->btnInsert->isEnabled());
    Form->cbxProgress->setCurrentText("None");
    EXPECT_TRUE(Form->RxGIFAnimator1->isHidden());
    EXPECT_FALSE(Form->btnInsert->isEnabled());
}

TEST_F(OptinWizard, EveryShippedProgressPictureAnimates) {
    for (const QString& entry : ProgressPictures()) {
        // Entries are shown with a capital, files are named in lower case: "Greenwait" is read
        // from "progress/greenwait.gif".
        QMovie movie(Folder.File("progress/" + entry.toLower() + ".gif"));
        EXPECT_TRUE(movie.isValid()) << entry.toStdString();
        EXPECT_GT(movie.frameCount(), 1) << entry.toStdString();
    }
}

TEST_F(OptinWizard, MissingProgressPictureSaysSo) {
    // The picture is removed before it is chosen, as choosing it is what loads the file.
    QFile::remove(Folder.File("progress/busybar.gif"));
    Form->cbxProgress->setCurrentText("Busybar");
    EXPECT_FALSE(Form->RxGIFAnimator1->isHidden());
    EXPECT_EQ(Form->RxGIFAnimator1->text(), "Picture not found");
}

struct InsertCase {
    const char* Name;
    QString Text;
    // Counted in characters from the start of the text, a line break being one.
    int Caret;
    QString Entry, Expected;
};

class InsertPicture : public OptinWizard, public testing::WithParamInterface<InsertCase> {};

// The button joins the memo's lines and puts the tag where the caret was in the text. Afterwards
// the caret stands at the start, whatever its place before.
TEST_P(InsertPicture, PutsTheTagAtTheCaretOnOneLine) {
    const InsertCase& c = GetParam();
    Form->memWaiting->setPlainText(c.Text);
    SetCaret(Form->memWaiting, c.Caret);
    Form->cbxProgress->setCurrentText(c.Entry);
    Form->btnInsert->click();
    EXPECT_EQ(Form->memWaiting->toPlainText(), c.Expected);
    EXPECT_EQ(Form->memWaiting->textCursor().position(), 0);
    QString name = c.Entry.toLower();
    EXPECT_EQ(Messages.Texts(), QStringList{"Please be certain to ftp both zarvel.php and " + name +
                                            ".gif to your web server."});
}

// In "ab\ncd" caret 4 lies between "c" and "d". The line break before it disappears, so the tag
// must go to position 3 of "abcd"; using 4 unchanged would put it after the "d". Caret 20 is the
// end of "Contacting server...".
INSTANTIATE_TEST_SUITE_P(
    Carets, InsertPicture,
    testing::Values(InsertCase{"AtTheEnd", "Contacting server...", 20, "Greenwait",
                               "Contacting server...<img src='greenwait.gif' />"},
                    InsertCase{"AtTheStart", "Contacting server...", 0, "Busybar",
                               "<img src='busybar.gif' />Contacting server..."},
                    InsertCase{"TwoLinesBecomeOne", "ab\ncd", 4, "Graycircle",
                               "abc<img src='graycircle.gif' />d"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(OptinWizard, PasteButtonTakesTheClipboardText) {
    QGuiApplication::clipboard()->setText("<form></form>");
    Form->bsSkinButton1->click();
    EXPECT_EQ(Form->memForm->toPlainText(), "<form></form>");
    // An empty clipboard empties the memo: the button replaces the text and does not add to it.
    QGuiApplication::clipboard()->clear();
    Form->bsSkinButton1->click();
    EXPECT_EQ(Form->memForm->toPlainText(), "");
}

TEST_F(OptinWizard, BrowseButtonsFillTheirEdits) {
    Chosen = Folder.File("elsewhere");
    Form->btnBrowseOutput->click();
    EXPECT_EQ(Form->edtOutput->text(), Chosen);
    EXPECT_EQ(Form->FolderPickerStart, Chosen);
    // The browse button for the image is enabled by this choice, and click does nothing on a
    // disabled button.
    Form->rbtImage->click();
    Chosen = Folder.File("ok.gif");
    Form->btnBrowseImageOk->click();
    EXPECT_EQ(Form->edtImageOk->text(), Chosen);
    EXPECT_EQ(Offered,
              QStringList({"Select folder ", "Open file Image files (*.gif, *.jpg)|*.gif;*.jpg"}));
    // From here the dialog counts as cancelled, and the edit must keep the folder chosen before.
    Chosen.clear();
    Form->btnBrowseOutput->click();
    EXPECT_EQ(Form->edtOutput->text(), Folder.File("elsewhere"));
}

TEST_F(OptinWizard, FinishToTheClipboardAndItsFailure) {
    Form->edtDomain->setText("www.example.com");
    Form->rbtClipboard->click();
    Form->btnFinish->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("<!DOCTYPE"));
    EXPECT_EQ(Messages.Texts(), QStringList{"You have successful copy your code to clipboard!"});
    // Puts a known text on the clipboard, so that a failed finish can be seen to leave the user's
    // content alone.
    QGuiApplication::clipboard()->setText("mine");
    // With this template gone the page can't be built, and the second click must end in an error.
    QFile::remove(Folder.File("templates/zarvel.lbi"));
    Form->btnFinish->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "mine");
    EXPECT_EQ(Messages.Messages().last().Type, mtError);
}

TEST_F(OptinWizard, FinishWritesThePageFromTheControls) {
    Form->edtDomain->setText("www.example.com");
    // The line break at the end is dropped. The inner one becomes the script escape \r\n, written
    // out as backslashes and letters so that the string stays on one line of the page.
    Form->memWaiting->setPlainText("one\ntwo\n");
    Form->btnFinish->click();
    QString page = QString::fromLatin1(Folder.ReadOutput("zarvelform.htm"));
    EXPECT_TRUE(page.contains("workMsg: 'one\\r\\ntwo'")) << page.toStdString();
    EXPECT_EQ(Messages.Messages().last().Type, mtInformation);
}

class OptinWizardConfig : public OptinWizard {
  protected:
    // Returns the first message since the test began, not the latest one, so it suits a single
    // load before other messages appear. Without a message the result is an empty string.
    QString Load(const QByteArray& File) {
        Folder.Write("a.set", File);
        Chosen = Folder.File("a.set");
        Form->btnLoad->click();
        return Messages.Texts().value(0);
    }
};

// Changes values on several pages and keeps a copy of the settings before saving, then loads the
// file into a second form. That form starts from the defaults, so what matches the copy must have
// come from the file.
TEST_F(OptinWizardConfig, SaveThenLoadRestoresEveryValue) {
    Form->memForm->setPlainText("<form>\n<input>\n</form>\n");
    Form->edit[2]->setText("t");
    Form->opt[3]->setChecked(true);
    Form->edtDomain->setText("d.com");
    Form->rbtOverlay->setChecked(true);
    Form->edtURLOverlay->setText("http://o.com/");
    Form->rbtClipboard->setChecked(true);
    Form->rbtNormal->setChecked(true);
    Form->memTextOk->setPlainText("a\nb");
    TOptinSettings saved = Form->CurrentSettings();
    Chosen = Folder.File("a.set");
    Form->btnSave->click();
    EXPECT_EQ(Messages.Texts(), QStringList{"Configuration saved successfully!"});

    auto other = std::make_unique<TfrmMain>();
    other->Timer1->stop();
    // The copied callback still writes to this fixture's Offered and returns its Chosen, so both
    // dialogs are recorded in one list and use the same path.
    other->ChooseFile = Form->ChooseFile;
    Messages.Clear();
    other->btnLoad->click();
    EXPECT_EQ(Messages.Texts(), QStringList{"Configuration loaded successfully!"});
    // The pasted form comes back with carriage return and line feed between its lines and without
    // the break at its end, so the expected value is adjusted before the comparison.
    saved.FormHTML = "<form>\r\n<input>\r\n</form>";
    EXPECT_EQ(other->CurrentSettings(), saved);
    // The caption and the enabled fields are derived from the choices, not stored, so they show
    // that loading also refreshed what depends on them.
    EXPECT_EQ(other->lbl[0]->text(), "User ID:");
    EXPECT_TRUE(other->edtURLOverlay->isEnabled());
    EXPECT_FALSE(other->memTextOk->isEnabled());
    EXPECT_FALSE(other->edtFilename->isEnabled());
    EXPECT_EQ(Offered, QStringList({"Save file Settings files (*.set)|*.set",
                                    "Open file Settings files (*.set)|*.set"}));
}

// Output 3 selects the plugin, whose radio button is hidden. Loading must check it without showing
// it, and Finish must then write the plugin's folder with the blog's address in front of
// "/wp-content/plugins/zarvel/".
TEST_F(OptinWizardConfig, HiddenPluginOutputLoadsAndFinishes) {
    EXPECT_EQ(Load("<%%SelectedTemplate%%>1<%%/SelectedTemplate%%>\r\n<%%Domain%%>d.com<%%/"
                   "Domain%%>\r\n<%%OutputPath%%>" +
                   Folder.Output().toUtf8() +
                   "<%%/OutputPath%%>\r\n<%%SelectedOutput%%>3<%%/SelectedOutput%%>\r\n"
                   "<%%WPBlog%%>blog<%%/WPBlog%%>\r\n"),
              "Configuration loaded successfully!");
    EXPECT_TRUE(Form->rbtWPPlugin->isChecked());
    EXPECT_TRUE(Form->rbtWPPlugin->isHidden());
    EXPECT_TRUE(Form->edtWPBlog->isEnabled());
    Form->btnFinish->click();
    EXPECT_EQ(Messages.Texts().last(),
              "You have successful saved your wordpress plugin in:\n\r" + Folder.Output());
    EXPECT_TRUE(Folder.OutputExists("zarvel/zarvelplug.php"));
    EXPECT_TRUE(
        Folder.ReadOutput("zarvel/forms/Form1.frm").contains("'blog/wp-content/plugins/zarvel/'"));
}

TEST_F(OptinWizardConfig, HiddenSixthServiceShowsSevenRows) {
    // The stored number counts from 1, so 6 is opt[5].
    Load("<%%SelectedTemplate%%>6<%%/SelectedTemplate%%>\r\n");
    EXPECT_TRUE(Form->opt[5]->isChecked());
    EXPECT_TRUE(Form->opt[5]->isHidden());
    EXPECT_FALSE(Form->edit[6]->isHidden());
    EXPECT_EQ(Form->lbl[6]->text(), "Optional Notification Email:");
}

// The value 4 lies beyond the choices of its group, so no button ends up checked. No button then
// switches the fields, which keep the state the overlay choice gave them.
TEST_F(OptinWizardConfig, OutOfRangeChoiceSelectsNothingAndKeepsTheEnabling) {
    Form->rbtOverlay->setChecked(true);
    Load("<%%SelectedOk%%>4<%%/SelectedOk%%>\r\n");
    // -1 is what QButtonGroup reports when none of its buttons is checked.
    EXPECT_EQ(Form->grpAfterSuccess->checkedId(), -1);
    EXPECT_TRUE(Form->edtURLOverlay->isEnabled());
    EXPECT_FALSE(Form->memTextOk->isEnabled());
    // The file has no value for the service at all, and that leaves its group without a choice as
    // well.
    EXPECT_EQ(Form->grpService->checkedId(), -1);
    // The group must still accept a choice by the user after it was left empty.
    Form->rbtDisplayOk->setChecked(true);
    EXPECT_EQ(Form->grpAfterSuccess->checkedId(), 1);
}

// Neither the current page nor the choice between a template and a pasted form is changed by
// loading, while the edits are.
TEST_F(OptinWizardConfig, LoadingKeepsThePageAndThePageOneChoice) {
    GoTo(5);
    Form->rbtcustom->setChecked(true);
    Load("<%%Edit1%%>x<%%/Edit1%%>\r\n");
    EXPECT_EQ(Form->ntbMain->currentIndex(), 5);
    EXPECT_TRUE(Form->rbtcustom->isChecked());
    EXPECT_EQ(Form->edit[0]->text(), "x");
}

TEST_F(OptinWizardConfig, MissingFileIsNotReportedAsLoaded) {
    Chosen = Folder.File("none.set");
    // A text typed beforehand shows that a failed read leaves the controls untouched.
    Form->edit[0]->setText("kept");
    Form->btnLoad->click();
    EXPECT_EQ(Messages.Texts(), QStringList{"Can't read the file " + Chosen});
    EXPECT_EQ(Messages.Messages()[0].Type, mtError);
    EXPECT_EQ(Form->edit[0]->text(), "kept");
}

TEST_F(OptinWizardConfig, CancelledDialogsDoNothing) {
    Form->btnSave->click();
    Form->btnLoad->click();
    EXPECT_TRUE(Messages.Texts().isEmpty());
    // Both dialogs were opened, so the silence comes from the empty path and not from buttons that
    // did nothing.
    EXPECT_EQ(Offered.size(), 2);
}

TEST_F(OptinWizardConfig, UnwritableFileIsReported) {
    // The folders in this path do not exist, so the file can't be created.
    Chosen = Folder.File("missing/folder/a.set");
    Form->btnSave->click();
    EXPECT_EQ(Messages.Texts(), QStringList{"Can't write the file " + Chosen});
}

// A file written as the format says, with references, marks and raw code-page text in its
// text fields, loads into the wizard and saves back byte for byte.
class OptinWizardStoredText : public OptinWizard,
                              public testing::WithParamInterface<TStoredTextCase> {};

TEST_P(OptinWizardStoredText, LoadsAndSavesBackByteForByte) {
    // Saving the untouched form gives a complete file in the wizard's own layout. The tests then
    // swap values into it, so that a difference at the end comes from those values.
    ASSERT_TRUE(Form->SaveConfiguration(Folder.File("start.set")));
    const QByteArray v = GetParam().Stored;
    // The fields of one line take the stored text as it is; those of several lines, filled next,
    // take it between two lines of their own.
    QByteArray file = WithTagValues(
        Folder.Read("start.set"),
        {"Edit1", "Edit7", "Domain", "OutputPath", "URLOverlay", "ImageOk", "Filename", "WPBlog"},
        v);
    file = WithTagValues(file, {"FormHTML", "Waiting", "MissingName", "TextOk", "ErrorMsg"},
                         "<form>\r\n" + v + "\r\n</form>");
    Folder.Write("typed.set", file);
    ASSERT_TRUE(Form->LoadConfiguration(Folder.File("typed.set")));
    // The wizard shows the decoded text, while the file keeps the stored spelling. Both are
    // checked, because a load that changed nothing would save back identically too.
    EXPECT_EQ(Form->edtDomain->text(), GetParam().Read);
    EXPECT_EQ(MemoText(Form->memForm), "<form>\r\n" + GetParam().Read + "\r\n</form>");
    ASSERT_TRUE(Form->SaveConfiguration(Folder.File("saved.set")));
    // Compared with the file that was loaded, byte by byte, so a reference rewritten as the
    // character it stands for would fail.
    EXPECT_EQ(Folder.Read("saved.set"), file);
}

INSTANTIATE_TEST_SUITE_P(Stored, OptinWizardStoredText, testing::ValuesIn(StoredTextCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
