/*
 * Drives the main window of the directory organiser as a user would and checks the rows and combo
 * items on screen, the records behind them and the files in the program folder. A test prepares
 * files and server replies first, because the window takes its lists from the folder when it
 * starts. A click that opens a modal dialog does not return until the dialog closes, so
 * AnswerDialog is called before the click. Messages records the message boxes and supplies their
 * answers, and pages come from a local HTTP server. Destroying Form and calling Start again on the
 * same folder plays a restart.
 */
#include "DirectoryFixture.h"
#include "EventWait.h"
#include "FDirectory.h"
#include "FMain.h"
#include "FProject.h"
#include "LocalHttpServer.h"
#include "MessageRecorder.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "platform/ProtectedStorage.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

namespace {

constexpr int LoadTimeoutMs = 20000;

// Gives the seven places in file order, with DirType and Extra left empty; the two carets at the
// end close Alexa and the empty Extra.
QByteArray DirectoryLine(const QString& Title, const QString& Url = "http://dir.example/",
                         const QString& Category = "", const QString& PR = "",
                         const QString& Alexa = "") {
    return ("^" + Title + "^" + Url + "^" + Category + "^^" + PR + "^" + Alexa + "^^\r\n")
        .toLatin1();
}

// A directory's fields in the order of the list's columns.
QStringList Fields(const TDDirectory& D) {
    // An index into this list is also a column number: 0 is the title and 5 the address.
    return {D.Title, D.Category, D.DirType, D.PageRank, D.AlexaRank, D.URL};
}

class DirectoryForm : public DirectoryTest {
  protected:
    // Ends the window while the server, the message recorder and the temporary folders still
    // exist.
    void TearDown() override { Form.reset(); }

    void Start() {
        Form = std::make_unique<TfrmMain>();
        // Stopped so that nothing this timer drives can happen in the middle of a test.
        Form->Timer1->stop();
        Form->resize(1000, 700);
        Form->show();
    }

    // Reads the cells from top to bottom as the rows stand, so after sorting the result differs
    // from the order in Form->Directories.
    QStringList Column(int Index) const {
        QStringList texts;
        for (int i = 0; i < Form->lvwItems->topLevelItemCount(); ++i)
            texts << Form->lvwItems->topLevelItem(i)->text(Index);
        return texts;
    }

    QStringList ComboItems() const {
        QStringList items;
        for (int i = 0; i < Form->cbxProjects->count(); ++i)
            items << Form->cbxProjects->itemText(i);
        return items;
    }

    void SelectRow(int Row) const {
        // This makes the row current and also selects it. The two are separate states, and
        // DeleteNeedsASelectionAndAnOk tells them apart.
        Form->lvwItems->setCurrentItem(Form->lvwItems->topLevelItem(Row));
    }

    // Sends the key straight to the list, so the test does not depend on the window having the
    // keyboard focus.
    void PressKey(int Key) const {
        QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier);
        QApplication::sendEvent(Form->lvwItems, &press);
    }

    // Fills the next project or directory dialog and presses Ok (or Cancel).
    template <class TDialog>
    static void AnswerDialog(std::function<void(TDialog&)> Fill, bool Ok = true) {
        // Fill and Ok are captured by value, because AnswerDialog has already returned when the
        // dialog opens.
        OnNextModalDialog([Fill, Ok] {
            auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            Fill(*dialog);
            (Ok ? dialog->bsSkinButton1 : dialog->bsSkinButton2)->click();
            // If the button did not close the dialog, it is rejected here; otherwise the click
            // that opened it would not return.
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    bool BrowserShows(const QString& Path) const {
        // Both conditions are needed: the path alone does not say that the page has finished
        // loading, and an idle browser may still show the page before.
        return WaitFor(
            [&] { return Form->EmbeddedWB1->url().path() == Path && !Form->EmbeddedWB1->Busy(); },
            LoadTimeoutMs);
    }

    MessageRecorder Messages;
    TLocalHttpServer Server;
    std::unique_ptr<TfrmMain> Form;
};

struct SortCase {
    const char* Name;
    int Column;
    QStringList Values; // in list order
    // The order after the first click. The values within a case all differ, even apart from upper
    // and lower case, so reversing this list gives the one right order for the second click.
    QStringList Ascending;
};

void PrintTo(const SortCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// As text, 10, 9 and 100 would sort to 10, 100, 9; as numbers they give 9, 10, 100. The blank in
// front of 400 must not keep it from counting as a number, and it stays in the cell. Minding case,
// the categories would come as Beta, Gamma, alpha, while ignoring it puts alpha first. Titles do
// mind case, so Beta goes before alpha.
const SortCase SortCases[] = {
    {"PageRankAsNumbers", 3, {"10", "9", "100"}, {"9", "10", "100"}},
    {"AlexaAsNumbers", 4, {"25000", "3000", " 400"}, {" 400", "3000", "25000"}},
    {"CategoryIgnoresCase", 1, {"Beta", "alpha", "Gamma"}, {"alpha", "Beta", "Gamma"}},
    {"TypeIgnoresCase", 2, {"paid", "Free"}, {"Free", "paid"}},
    {"TitleMindsCase", 0, {"alpha", "Beta"}, {"Beta", "alpha"}},
};

class DirectorySort : public DirectoryForm, public testing::WithParamInterface<SortCase> {};

TEST_P(DirectorySort, HeaderClickSortsAscendingThenReverses) {
    QByteArray plain;
    const QStringList& values = GetParam().Values;
    for (int i = 0; i < values.size(); ++i) {
        // Indexes 0 to 4 are column numbers, so the tested column can be overwritten directly. The
        // address, column 5, is the second place in the file and is put in when the line is built.
        QStringList fields = {"Dir" + QString::number(i), "", "", "", ""};
        fields[GetParam().Column] = values.at(i);
        plain += ("^" + fields[0] + "^http://x.example/^" + fields[1] + "^" + fields[2] + "^" +
                  fields[3] + "^" + fields[4] + "^^\r\n")
                     .toLatin1();
    }
    WriteDirectories(plain);
    Start();
    EXPECT_EQ(Column(GetParam().Column), values);
    // Emits the header's signal directly, so no mouse position has to be worked out.
    Form->lvwItems->header()->sectionClicked(GetParam().Column);
    EXPECT_EQ(Column(GetParam().Column), GetParam().Ascending);
    EXPECT_TRUE(Form->lvwItems->header()->isSortIndicatorShown());
    Form->lvwItems->header()->sectionClicked(GetParam().Column);
    QStringList descending = GetParam().Ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(Column(GetParam().Column), descending);
    // The list itself keeps its order.
    EXPECT_EQ(Fields(*Form->Directories.Objects(0)).value(GetParam().Column), values.at(0));
}

INSTANTIATE_TEST_SUITE_P(Columns, DirectorySort, testing::ValuesIn(SortCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DirectoryForm, ShowsTheListsOfTheFilesAtStart) {
    Folder.Write("Projects.dat", "^Zeta^\r\n^alpha^\r\n^Mid^\r\n");
    WriteDirectories(DirectoryLine("One", "http://one.example/", "Arts", "3", "500") +
                     DirectoryLine("Two"));
    Start();
    // The combo is sorted without regard to case; minding it would put alpha behind Zeta. The
    // directories keep their file order.
    EXPECT_EQ(ComboItems(), QStringList({"alpha", "Mid", "Zeta"}));
    EXPECT_EQ(Form->cbxProjects->currentIndex(), 0);
    EXPECT_EQ(Column(0), QStringList({"One", "Two"}));
    const QTreeWidgetItem* row = Form->lvwItems->topLevelItem(0);
    EXPECT_EQ(QStringList({row->text(1), row->text(2), row->text(3), row->text(4), row->text(5)}),
              QStringList({"Arts", "", "3", "500", "http://one.example/"}));
    // The address is in each row but not shown, so the tests can read it from column 5.
    EXPECT_TRUE(Form->lvwItems->isColumnHidden(5));
    EXPECT_EQ(Form->stpItems->text(), "2 directories listed");
    EXPECT_EQ(Messages.Texts(), QStringList());
}

TEST_F(DirectoryForm, ListShowsEveryColumnWithoutScrollingAtTheStartSize) {
    // Does without Start, which would set a size of its own: the size the window gives itself is
    // what is tested here.
    Form = std::make_unique<TfrmMain>();
    Form->Timer1->stop();
    Form->show();
    // Lets pending layout work finish, so that the widths compared below are the final ones.
    QApplication::processEvents();
    EXPECT_LE(Form->lvwItems->header()->length(), Form->lvwItems->viewport()->width());
}

TEST_F(DirectoryForm, AddDirectoryAppendsASelectedRow) {
    WriteDirectories(DirectoryLine("First"));
    Start();
    AnswerDialog<TfrmDirectory>([](TfrmDirectory& Dialog) {
        // This runs while the dialog is open, the only time when its focus can be checked.
        EXPECT_EQ(Dialog.focusWidget(), Dialog.edtTitle);
        Dialog.edtTitle->setText("Added");
        Dialog.edtURL->setText("http://added.example/");
        Dialog.edtPageRank->setText("7");
    });
    Form->btnAddDirectory->click();
    EXPECT_EQ(Column(0), QStringList({"First", "Added"}));
    EXPECT_EQ(Form->lvwItems->currentItem(), Form->lvwItems->topLevelItem(1));
    EXPECT_EQ(Form->lvwItems->currentItem()->text(5), "http://added.example/");
    EXPECT_EQ(Form->Directories.Count(), 2);
    EXPECT_EQ(Form->stpItems->text(), "2 directories listed");
}

TEST_F(DirectoryForm, CancelledAddDirectoryAddsNoRow) {
    Start();
    AnswerDialog<TfrmDirectory>([](TfrmDirectory& Dialog) { Dialog.edtTitle->setText("No"); },
                                false);
    Form->btnAddDirectory->click();
    EXPECT_EQ(Form->lvwItems->topLevelItemCount(), 0);
    EXPECT_EQ(Form->Directories.Count(), 0);
}

// After sorting, row 1 is b, which is record 0 in the list, so a row number cannot serve as a list
// index. The new title B2 would sort before a, since titles mind case, yet the edited row must
// stay where it is.
TEST_F(DirectoryForm, EditChangesTheRowInPlaceAfterSorting) {
    WriteDirectories(DirectoryLine("b") + DirectoryLine("a") + DirectoryLine("c"));
    Start();
    Form->lvwItems->header()->sectionClicked(0);
    ASSERT_EQ(Column(0), QStringList({"a", "b", "c"}));
    SelectRow(1);
    AnswerDialog<TfrmDirectory>([](TfrmDirectory& Dialog) {
        EXPECT_EQ(Dialog.windowTitle(), "Edit Directory");
        EXPECT_EQ(Dialog.edtTitle->text(), "b");
        Dialog.edtTitle->setText("B2");
        Dialog.edtCategory->setText("News");
    });
    Form->btnEditDirectoryClick();
    EXPECT_EQ(Column(0), QStringList({"a", "B2", "c"}));
    EXPECT_EQ(Column(1), QStringList({"", "News", ""}));
    EXPECT_EQ(Form->Directories.Objects(0)->Title, "B2");
}

// Same and same both get the key SAME, and a lookup by key returns the first of them. Editing and
// deleting have to reach the record that belongs to the row, or the first directory would be
// changed or lost instead.
TEST_F(DirectoryForm, EditAndDeleteActOnTheRowsOwnRecordWhenNamesRepeat) {
    WriteDirectories(DirectoryLine("Same", "http://first.example/") +
                     DirectoryLine("same", "http://second.example/"));
    Start();
    SelectRow(1);
    AnswerDialog<TfrmDirectory>([](TfrmDirectory& Dialog) {
        EXPECT_EQ(Dialog.edtURL->text(), "http://second.example/");
        Dialog.edtURL->setText("http://changed.example/");
    });
    Form->btnEditDirectoryClick();
    EXPECT_EQ(Form->Directories.Objects(0)->URL, "http://first.example/");
    EXPECT_EQ(Form->Directories.Objects(1)->URL, "http://changed.example/");
    SelectRow(1);
    Form->btnDeleteDirectoryClick();
    ASSERT_EQ(Form->Directories.Count(), 1);
    EXPECT_EQ(Form->Directories.Objects(0)->URL, "http://first.example/");
    EXPECT_EQ(Column(5), QStringList({"http://first.example/"}));
}

struct DeleteCase {
    const char* Name;
    int Count;
    int Deleted;
    int Selected; // -1: none
};

void PrintTo(const DeleteCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// The row now at the deleted index is selected, or the last one if that index is past the end.
// Deleting row 2 of three leaves rows 0 and 1, so 1 is selected; deleting the only row leaves
// none.
const DeleteCase DeleteCases[] = {
    {"FirstSelectsTheNext", 3, 0, 0},
    {"MiddleSelectsTheNext", 3, 1, 1},
    {"LastSelectsTheOneBefore", 3, 2, 1},
    {"OnlyOneLeavesNone", 1, 0, -1},
};

class DeleteSelection : public DirectoryForm, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteSelection, DirectoryDeleteSelectsByTheFormerIndex) {
    QByteArray plain;
    for (int i = 0; i < GetParam().Count; ++i)
        plain += DirectoryLine("D" + QString::number(i));
    WriteDirectories(plain);
    Start();
    SelectRow(GetParam().Deleted);
    Form->btnDeleteDirectory->click();
    // The recorder's default answer lets the deletion go ahead; the test for Cancel sets another
    // one.
    ASSERT_EQ(Messages.Texts(), QStringList{"Are you sure to delete the current directory?"});
    EXPECT_EQ(Messages.Messages().front().Type, mtInformation);
    EXPECT_EQ(Messages.Messages().front().Buttons, mbOKCancel);
    EXPECT_EQ(Form->Directories.Count(), GetParam().Count - 1);
    EXPECT_EQ(Form->lvwItems->topLevelItemCount(), GetParam().Count - 1);
    QTreeWidgetItem* selected = Form->lvwItems->currentItem();
    // A missing current item is turned into -1, so the case with a single row is checked by the
    // same line.
    EXPECT_EQ(selected ? Form->lvwItems->indexOfTopLevelItem(selected) : -1, GetParam().Selected);
}

// P0, P1 and P2 sort just as they stand in the file, so combo index and list index agree here.
// ProjectDeletedFromTheMiddleOfTheFileSelectsByItsListIndex covers a file where they differ.
TEST_P(DeleteSelection, ProjectDeleteSelectsByTheFormerIndex) {
    QByteArray plain;
    for (int i = 0; i < GetParam().Count; ++i)
        plain += "^P" + QByteArray::number(i) + "^\r\n";
    Folder.Write("Projects.dat", plain);
    Start();
    Form->cbxProjects->setCurrentIndex(GetParam().Deleted);
    Form->btnDeleteProject->click();
    ASSERT_EQ(Messages.Texts(), QStringList{"Are you sure to delete the current project?"});
    EXPECT_EQ(Form->Projects.Count(), GetParam().Count - 1);
    EXPECT_EQ(Form->cbxProjects->currentIndex(), GetParam().Selected);
}

INSTANTIATE_TEST_SUITE_P(Rows, DeleteSelection, testing::ValuesIn(DeleteCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DirectoryForm, DeleteNeedsASelectionAndAnOk) {
    WriteDirectories(DirectoryLine("Kept"));
    Folder.Write("Projects.dat", "^Kept^\r\n");
    Start();
    Form->btnDeleteDirectory->click();
    SelectRow(0);
    // The row stays current but is no longer selected, so this shows that the buttons go by the
    // selection.
    Form->lvwItems->clearSelection();
    Form->btnDeleteDirectory->click();
    // No dialog answer is waiting, so if Edit opened its dialog here, the click would not return.
    Form->btnEditDirectory->click();
    EXPECT_EQ(Messages.Texts(), QStringList());
    Messages.SetDefaultAnswer(mrCancel);
    // From here a row and a project are selected, so both questions are asked, and Cancel must
    // keep both records.
    SelectRow(0);
    Form->btnDeleteDirectory->click();
    Form->btnDeleteProject->click();
    EXPECT_EQ(Messages.Texts().size(), 2);
    EXPECT_EQ(Form->Directories.Count(), 1);
    EXPECT_EQ(Form->Projects.Count(), 1);
    // With no project chosen the question must not appear, so the count of messages stays at 2.
    Form->cbxProjects->setCurrentIndex(-1);
    Form->btnDeleteProject->click();
    EXPECT_EQ(Messages.Texts().size(), 2);
}

TEST_F(DirectoryForm, ProjectDeletedFromTheMiddleOfTheFileSelectsByItsListIndex) {
    // The combo is sorted, the list is in file order: "B" stands last in the
    // list, so the combo item before that index is chosen.
    Folder.Write("Projects.dat", "^C^\r\n^A^\r\n^B^\r\n");
    Start();
    Form->cbxProjects->setCurrentIndex(1); // B
    Form->btnDeleteProject->click();
    EXPECT_EQ(ComboItems(), QStringList({"A", "C"}));
    // B had list index 2, which is past the two combo items that are left, so index 1 is taken.
    EXPECT_EQ(Form->cbxProjects->currentText(), "C");
}

// The typed name is looked up even though the dialog was cancelled. BETA finds Beta without regard
// to case and moves the selection there from Alpha, the first item. None matches nothing, so the
// combo ends with no selection, and no project is added in either round.
TEST_F(DirectoryForm, CancelledAddProjectSelectsOnlyAMatchingName) {
    Folder.Write("Projects.dat", "^Beta^\r\n^Alpha^\r\n");
    Start();
    AnswerDialog<TfrmProject>([](TfrmProject& Dialog) { Dialog.edtProjName->setText("BETA"); },
                              false);
    Form->btnAddProject->click();
    EXPECT_EQ(Form->cbxProjects->currentText(), "Beta");
    AnswerDialog<TfrmProject>([](TfrmProject& Dialog) { Dialog.edtProjName->setText("None"); },
                              false);
    Form->btnAddProject->click();
    EXPECT_EQ(Form->cbxProjects->currentIndex(), -1);
    EXPECT_EQ(Form->Projects.Count(), 2);
}

// Alpha goes in before Beta, and after the rename to Gamma the project stands behind it. The
// selection has to follow the project to its new place and not stay at the former index.
TEST_F(DirectoryForm, AddedAndEditedProjectsAreSelected) {
    Folder.Write("Projects.dat", "^Beta^\r\n");
    Start();
    AnswerDialog<TfrmProject>([](TfrmProject& Dialog) {
        // Typing goes into the name first.
        EXPECT_EQ(Dialog.focusWidget(), Dialog.edtProjName);
        Dialog.edtProjName->setText("Alpha");
    });
    Form->btnAddProject->click();
    EXPECT_EQ(ComboItems(), QStringList({"Alpha", "Beta"}));
    EXPECT_EQ(Form->cbxProjects->currentText(), "Alpha");
    AnswerDialog<TfrmProject>([](TfrmProject& Dialog) {
        EXPECT_EQ(Dialog.windowTitle(), "Edit Project");
        EXPECT_EQ(Dialog.edtProjName->text(), "Alpha");
        Dialog.edtProjName->setText("Gamma");
    });
    Form->btnEditProject->click();
    EXPECT_EQ(ComboItems(), QStringList({"Beta", "Gamma"}));
    EXPECT_EQ(Form->cbxProjects->currentText(), "Gamma");
}

TEST_F(DirectoryForm, EnterOrGoOpensTheSelectedWebAddress) {
    Server.SetReply("/dir", "<html><body>directory</body></html>");
    WriteDirectories(DirectoryLine("Local", Server.Url("/dir")));
    Start();
    // No row is selected yet, so Return has nothing to open.
    PressKey(Qt::Key_Return);
    // That no request comes can be checked only after giving one the time to arrive.
    Spin(200);
    EXPECT_TRUE(Server.RequestsTo("/dir").isEmpty());
    SelectRow(0);
    // With a row selected, a key other than Return must still open nothing.
    PressKey(Qt::Key_A);
    Spin(200);
    EXPECT_TRUE(Server.RequestsTo("/dir").isEmpty());
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(BrowserShows("/dir"));
    EXPECT_EQ(Form->MainGauge->value(), Form->MainGauge->maximum());
    // Without this, the request caused by the Return key would already satisfy the wait after the
    // Go button.
    Server.ClearRequests();
    Form->btnGoDirectory->click();
    EXPECT_TRUE(WaitFor([&] { return !Server.RequestsTo("/dir").isEmpty(); }, LoadTimeoutMs));
}

class NotWebAddress : public DirectoryForm, public testing::WithParamInterface<const char*> {};

// The message appears for an empty address as well as for other schemes. The browser's address is
// still empty after the wait, which shows that no navigation was begun.
TEST_P(NotWebAddress, IsNotOpened) {
    WriteDirectories(DirectoryLine("Odd", GetParam()));
    Start();
    SelectRow(0);
    Form->btnGoDirectory->click();
    EXPECT_EQ(Messages.Texts(),
              QStringList{"This directory's address is not a web address (http or https) and is "
                          "not opened."});
    Spin(200);
    EXPECT_TRUE(Form->EmbeddedWB1->url().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Addresses, NotWebAddress,
                         testing::Values("file:///etc/passwd", "javascript:alert(1)",
                                         "data:text/html,<b>x</b>", ""));

TEST_F(DirectoryForm, HomeStopsALoadingPageAndOpensTheHomeSetting) {
    Server.SetReply("/home", "<html><body>home</body></html>");
    // Without a reply the page keeps loading, so Home is clicked while the browser is busy, as the
    // wait below makes sure.
    Server.SetReply("/slow", TScriptedReply::Silent());
    Folder.Write("tovik.ini", "[Settings]\r\nHomeURL=" + Server.Url("/home").toLatin1() + "\r\n");
    Start();
    Form->EmbeddedWB1->Navigate(Server.Url("/slow"));
    ASSERT_TRUE(WaitFor([&] { return Form->EmbeddedWB1->Busy(); }, LoadTimeoutMs));
    Form->btnHome->click();
    EXPECT_TRUE(BrowserShows("/home"));
}

TEST_F(DirectoryForm, BrowserButtonsWalkTheHistory) {
    for (const char* path : {"/one", "/two"})
        Server.SetReply(path, "<html><body>page</body></html>");
    Start();
    Form->EmbeddedWB1->Navigate(Server.Url("/one"));
    // Each page has to be shown before the next step; going on earlier could leave it out of the
    // history that the buttons walk.
    ASSERT_TRUE(BrowserShows("/one"));
    Form->EmbeddedWB1->Navigate(Server.Url("/two"));
    ASSERT_TRUE(BrowserShows("/two"));
    Form->btnBack->click();
    EXPECT_TRUE(BrowserShows("/one"));
    Form->btnFoward->click();
    EXPECT_TRUE(BrowserShows("/two"));
    // Refresh keeps the address as it is, so only a new request at the server shows that it
    // worked, and the earlier ones must be cleared first.
    Server.ClearRequests();
    Form->btnRefresh->click();
    EXPECT_TRUE(WaitFor([&] { return !Server.RequestsTo("/two").isEmpty(); }, LoadTimeoutMs));
}

TEST_F(DirectoryForm, EverythingIsBackAfterARestart) {
    Start();
    AnswerDialog<TfrmProject>([](TfrmProject& Dialog) {
        Dialog.edtProjName->setText("My Site");
        Dialog.edtPassword->setText("Secret-Pw1");
        // The lines of the memo are stored in one field, joined by $$, as the check after the
        // restart expects.
        Dialog.memTitles->setPlainText("Title one\nTitle two");
    });
    Form->btnAddProject->click();
    AnswerDialog<TfrmDirectory>([](TfrmDirectory& Dialog) {
        Dialog.edtTitle->setText("Dir");
        Dialog.edtURL->setText("http://dir.example/");
    });
    Form->btnAddDirectory->click();
    // Ends the first run, so that the second Start has only the files in the folder to go by.
    Form.reset();
    EXPECT_FALSE(Folder.Read("Projects.dat").contains("Secret-Pw1"));
    EXPECT_EQ(PlainCopiesLeft(), QStringList());
    Start();
    EXPECT_EQ(ComboItems(), QStringList{"My Site"});
    EXPECT_EQ(UnprotectSecret(Form->Projects.Objects(0)->Password), "Secret-Pw1");
    EXPECT_EQ(Form->Projects.Objects(0)->Titles, "Title one$$Title two");
    EXPECT_EQ(Column(0), QStringList{"Dir"});
    EXPECT_EQ(Column(5), QStringList{"http://dir.example/"});
}

TEST_F(DirectoryForm, WithoutAKeyProjectsComeBackAfterARestartAndTheMessageSaysWhy) {
    {
        // The key is away from before the window opens until after it is destroyed, so neither
        // adding a project nor closing can protect the password.
        TNoProtectionKey away;
        Start();
        // The project with an empty password has nothing to protect. The other one is saved too,
        // but without its password, and the last message must name it.
        for (const char* password : {"", "Secret-Pw1"}) {
            AnswerDialog<TfrmProject>([password](TfrmProject& Dialog) {
                Dialog.edtProjName->setText(*password ? "With Password" : "No Password");
                Dialog.edtPassword->setText(password);
            });
            Form->btnAddProject->click();
        }
        Form.reset();
    }
    ASSERT_FALSE(Messages.Texts().isEmpty());
    EXPECT_TRUE(Messages.Texts().last().contains(ProjectPasswordName("With Password")));
    EXPECT_TRUE(Messages.Texts().last().contains("Unlock the keyring"));
    EXPECT_FALSE(Folder.Read("Projects.dat").contains("Secret-Pw1"));
    Start();
    EXPECT_EQ(ComboItems(), QStringList({"No Password", "With Password"}));
}

// As after a keyring reset: the project's stored password no longer deciphers.
TEST_F(DirectoryForm, UnreadablePasswordIsNamedShownEmptyAndKeptByteIdentical) {
    const QByteArray stored =
        "^Shop^Ann^^^ann^" + ProtectedUnderALostKey("old-pw").toLatin1() + "^^^^^^^^^^^\r\n";
    Folder.Write("Projects.dat", stored);
    Start();
    // Starts with a text that the dialog would not give, so an empty value afterwards proves that
    // the dialog was opened and its box read.
    QString shown = "not shown";
    AnswerDialog<TfrmProject>(
        [&shown](TfrmProject& Dialog) { shown = Dialog.edtPassword->text(); });
    // AnswerDialog presses Ok, so the dialog is accepted with an empty password box. That must not
    // wipe the stored text, which could still be read if its key came back.
    Form->btnEditProject->click();
    EXPECT_EQ(shown, "");
    ASSERT_EQ(Messages.Texts().size(), 1);
    EXPECT_TRUE(Messages.Texts()[0].contains(ProjectPasswordName("Shop")));
    Form.reset();
    EXPECT_EQ(Folder.Read("Projects.dat"), stored);
}

TEST_F(DirectoryForm, UndecipherableListIsReportedAndLeftByteIdentical) {
    // Sixty-four bytes are more than the twenty that salt, verifier and code need, so it is the
    // deciphering that fails and not the length.
    Folder.Write("Directories.dat", QByteArray(64, '\x42'));
    Start();
    EXPECT_EQ(Messages.Texts(),
              QStringList{"The directory list \"Directories.dat\" could not be deciphered (wrong "
                          "passphrase or a damaged file). It is not replaced by this list: it is "
                          "kept as \"Directories.dat.unread\" when the list is saved."});
    // Closing with nothing changed must not write the empty list over the file.
    Form.reset();
    EXPECT_EQ(Folder.Read("Directories.dat"), QByteArray(64, '\x42'));
    EXPECT_EQ(PlainCopiesLeft(), QStringList());
}

TEST_F(DirectoryForm, UnreadableProjectListIsReportedAndKept) {
    // A folder under the file's name makes the read fail for a reason that has nothing to do with
    // content. It must still be a folder after the window has closed.
    ASSERT_TRUE(QDir(Folder.Path()).mkdir("Projects.dat"));
    Start();
    EXPECT_EQ(Messages.Texts(),
              QStringList{"The project list \"Projects.dat\" could not be read (it is a folder). "
                          "It is not replaced by this list: it is kept as \"Projects.dat.unread\" "
                          "when the list is saved."});
    Form.reset();
    EXPECT_TRUE(QFileInfo(Folder.File("Projects.dat")).isDir());
}

// A list too large to read says so, and names the aside file that is free.
TEST_F(DirectoryForm, ListTooLargeToReadHasItsOwnReason) {
    // One byte over the limit is enough. These bytes would not decipher either, but the message
    // must give the size as the reason and not the passphrase.
    Folder.Write("Directories.dat", QByteArray(MaxDataFileSize + 1, '\x42'));
    // Takes the first aside name, so the message has to announce the next one, with -2 at its end.
    Folder.Write("Directories.dat.unread", "an older one");
    Start();
    EXPECT_EQ(Messages.Texts(),
              QStringList{"The directory list \"Directories.dat\" could not be read (it is larger "
                          "than 16777216 bytes). It is not replaced by this list: it is kept as "
                          "\"Directories.dat.unread-2\" when the list is saved."});
}

// What a kill leaves is the files as they are while the window is still open.
TEST_F(DirectoryForm, EachChangeIsSavedAtOnce) {
    Start();
    AnswerDialog<TfrmProject>([](TfrmProject& Dialog) { Dialog.edtProjName->setText("Site"); });
    Form->btnAddProject->click();
    EXPECT_TRUE(Folder.Read("Projects.dat").startsWith("^Site^"));
    AnswerDialog<TfrmProject>([](TfrmProject& Dialog) { Dialog.edtProjName->setText("Renamed"); });
    Form->btnEditProject->click();
    EXPECT_TRUE(Folder.Read("Projects.dat").startsWith("^Renamed^"));
    AnswerDialog<TfrmDirectory>([](TfrmDirectory& Dialog) { Dialog.edtTitle->setText("Dir"); });
    Form->btnAddDirectory->click();
    EXPECT_TRUE(PlainDirectories().startsWith("^Dir^"));
    SelectRow(0);
    AnswerDialog<TfrmDirectory>([](TfrmDirectory& Dialog) { Dialog.edtTitle->setText("Moved"); });
    Form->btnEditDirectoryClick();
    EXPECT_TRUE(PlainDirectories().startsWith("^Moved^"));
    SelectRow(0);
    Form->btnDeleteDirectoryClick();
    // Deleting the last record must reach the file too: it then deciphers to no text at all, and
    // the project file below becomes empty.
    EXPECT_EQ(PlainDirectories(), QByteArray());
    Form->btnDeleteProject->click();
    EXPECT_EQ(Folder.Read("Projects.dat"), QByteArray());
    EXPECT_EQ(Messages.Texts().size(), 2); // the two questions before deleting
}

// A new list over one that did not read keeps the old file aside at its first save,
// and only then: the next save replaces the new list alone.
TEST_F(DirectoryForm, UnreadListIsKeptAsideOnceByTheFirstChange) {
    Folder.Write("Directories.dat", QByteArray(64, '\x42'));
    Start();
    // The first addition puts the unread file aside and writes a list that can be read, so at the
    // second there is nothing left to keep. Another aside file would mean that the new list itself
    // had been put away.
    for (const char* title : {"One", "Two"}) {
        AnswerDialog<TfrmDirectory>(
            [title](TfrmDirectory& Dialog) { Dialog.edtTitle->setText(title); });
        Form->btnAddDirectory->click();
    }
    EXPECT_EQ(Folder.Read("Directories.dat.unread"), QByteArray(64, '\x42'));
    EXPECT_FALSE(Folder.Exists("Directories.dat.unread-2"));
    EXPECT_TRUE(PlainDirectories().startsWith("^One^"));
    // Two is in the file as well, so the second save did take place and the missing -2 file is not
    // due to a save that was left out.
    EXPECT_TRUE(PlainDirectories().contains("^Two^"));
}

} // namespace
