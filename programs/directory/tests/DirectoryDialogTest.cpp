#include "DirectoryFixture.h"
#include "FDirectory.h"
#include "FProject.h"
#include "MessageRecorder.h"
#include "PasteBoxes.h"
#include "QtPrinters.h"
#include "platform/MessageDialog.h"
#include "platform/ProtectedStorage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

namespace {

class DialogTest : public DirectoryTest {
  protected:
    void AddProject(const QString& Name) {
        auto project = std::make_unique<TDProject>();
        project->ProjName = Name;
        project->Extra = "kept";
        Projects.AddObject(RecordKey(Name), std::move(project));
    }

    // Clicks "Ok"; true when the dialog closed with the OK result.
    static bool ClickOk(TRecordDialog& Dialog) {
        Dialog.bsSkinButton1->click();
        return Dialog.result() == QDialog::Accepted;
    }

    MessageRecorder Messages;
    TSkinMessage Msg{nullptr};
    TDProjects Projects;
    TDDirectories Directories;
};

struct NameCase {
    const char* Name;
    const char* Typed;
    int EditIndex;
    const char* Message; // empty when accepted
};

void PrintTo(const NameCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

const NameCase ProjectNameCases[] = {
    {"Empty", "", -1, "Please specify a project name!"},
    {"Blanks", "  \t ", -1, "Please specify a project name!"},
    {"TakenInOtherCase", "shop", -1,
     "This project name already exists. Please specify a new name."},
    {"LeadingBlankIsANewName", " shop", -1, ""},
    {"NewName", "Garden", -1, ""},
    {"EditMayKeepItsName", "Shop", 0, ""},
    {"EditMayTakeAnotherName", "other", 0, ""},
    {"EditStillNeedsAName", " ", 0, "Please specify a project name!"},
    {"CaretCannotBeStored", "a^b", -1,
     "The character ^ and line breaks in one-line fields cannot be stored. Please remove "
     "them."},
};

class ProjectName : public DialogTest, public testing::WithParamInterface<NameCase> {};

TEST_P(ProjectName, IsCheckedByOk) {
    AddProject("Shop");
    AddProject("Other");
    TfrmProject dialog(Projects, Msg);
    dialog.EditIndex = GetParam().EditIndex;
    dialog.edtProjName->setText(GetParam().Typed);
    const bool closed = ClickOk(dialog);
    const QString message = GetParam().Message;
    EXPECT_EQ(closed, message.isEmpty());
    EXPECT_EQ(Messages.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        EXPECT_EQ(Messages.Messages().front().Type, mtWarning);
    }
    const bool added = message.isEmpty() && GetParam().EditIndex < 0;
    EXPECT_EQ(Projects.Count(), added ? 3 : 2);
    if (added) {
        EXPECT_EQ(Projects.Strings(2), RecordKey(GetParam().Typed));
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, ProjectName, testing::ValuesIn(ProjectNameCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

const NameCase DirectoryNameCases[] = {
    {"Empty", "", -1, "Please specify a directory name!"},
    {"Taken", "DMOZ", -1, "This directory name already exists. Please specify a new name."},
    {"NewName", "Best Of", -1, ""},
    {"EditKeepsName", "dmoz", 0, ""},
    {"LineBreakInOneLineField", "two\nlines", -1,
     "The character ^ and line breaks in one-line fields cannot be stored. Please remove "
     "them."},
};

class DirectoryName : public DialogTest, public testing::WithParamInterface<NameCase> {};

TEST_P(DirectoryName, IsCheckedByOk) {
    auto directory = std::make_unique<TDDirectory>();
    directory->Title = "Dmoz";
    Directories.AddObject("DMOZ", std::move(directory));
    TfrmDirectory dialog(Directories, Msg);
    dialog.EditIndex = GetParam().EditIndex;
    dialog.edtTitle->setText(GetParam().Typed);
    const QString message = GetParam().Message;
    EXPECT_EQ(ClickOk(dialog), message.isEmpty());
    EXPECT_EQ(Messages.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    EXPECT_EQ(Directories.Count(), message.isEmpty() && GetParam().EditIndex < 0 ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rules, DirectoryName, testing::ValuesIn(DirectoryNameCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct FieldCase {
    const char* Name;
    std::function<void(TfrmProject&, const QString&)> Type;
    const char* Typed;
    bool Accepted;
};

void PrintTo(const FieldCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

void TypePassword(TfrmProject& Dialog, const QString& Text) {
    Dialog.edtPassword->setText(Text);
}

void TypeEmail(TfrmProject& Dialog, const QString& Text) {
    Dialog.edtEmail->setText(Text);
}

void TypeTitles(TfrmProject& Dialog, const QString& Text) {
    Dialog.memTitles->setPlainText(Text);
}

// The password is stored enciphered, so any character of it can be kept.
const FieldCase ProjectFieldCases[] = {
    {"PasswordMayHoldACaret", TypePassword, "pa^ss", true},
    {"PasswordMayHoldALineBreak", TypePassword, "pa\nss", true},
    {"EmailMayNotHoldACaret", TypeEmail, "a^b@site.example", false},
    {"TitlesMayHoldLineBreaks", TypeTitles, "A\nB", true},
    {"TitlesMayNotHoldACaret", TypeTitles, "A^B", false},
};

class ProjectField : public DialogTest, public testing::WithParamInterface<FieldCase> {};

TEST_P(ProjectField, IsStoredOrRefusedByOk) {
    TfrmProject dialog(Projects, Msg);
    dialog.edtProjName->setText("Site");
    GetParam().Type(dialog, GetParam().Typed);
    EXPECT_EQ(ClickOk(dialog), GetParam().Accepted);
    EXPECT_EQ(Projects.Count(), GetParam().Accepted ? 1 : 0);
    EXPECT_EQ(Messages.Texts().size(), GetParam().Accepted ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Storable, ProjectField, testing::ValuesIn(ProjectFieldCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DialogTest, PasswordWithACaretReadsBack) {
    TfrmProject dialog(Projects, Msg);
    dialog.edtProjName->setText("Site");
    dialog.edtPassword->setText("pa^ss");
    ASSERT_TRUE(ClickOk(dialog));
    const QString stored = Projects.Objects(0)->Password;
    EXPECT_FALSE(stored.contains(u'^'));
    EXPECT_EQ(UnprotectSecret(stored), "pa^ss");
}

TEST_F(DialogTest, EditKeepsANameLongerThanTheEditTakes) {
    // Files written elsewhere may hold longer names; opening one for editing
    // must not cut it short.
    AddProject("A name of twenty-one");
    TfrmProject dialog(Projects, Msg);
    dialog.EditIndex = 0;
    dialog.LoadProject();
    EXPECT_EQ(dialog.edtProjName->text(), "A name of twenty-one");
    ASSERT_TRUE(ClickOk(dialog));
    EXPECT_EQ(Projects.Objects(0)->ProjName, "A name of twenty-one");
    EXPECT_EQ(Projects.Strings(0), "A NAME OF TWENTY-ONE");
}

TEST_F(DialogTest, ProjectNameTakesNoSixteenthCharacter) {
    TfrmProject dialog(Projects, Msg);
    dialog.edtProjName->insert("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(dialog.edtProjName->text(), "ABCDEFGHIJKLMNO");
}

TEST_F(DialogTest, ProjectDialogOpensOnItsFirstTabWithAMaskedPassword) {
    TfrmProject dialog(Projects, Msg);
    EXPECT_EQ(dialog.windowTitle(), "Add Project");
    EXPECT_EQ(dialog.bsSkinPageControl1->currentIndex(), 0);
    EXPECT_EQ(dialog.bsSkinPageControl1->tabText(0), "Personal Information");
    EXPECT_EQ(dialog.bsSkinPageControl1->tabText(1), "Website Information");
    EXPECT_EQ(dialog.edtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.EditIndex, -1);
}

TEST_F(DialogTest, EveryMultiLineBoxPastesPlainText) {
    TfrmProject dialog(Projects, Msg);
    EXPECT_EQ(BoxesWithQtPaste(&dialog), QStringList());
}

TEST_F(DialogTest, TabLeavesEachProjectMemoAndTypesNothing) {
    TfrmProject dialog(Projects, Msg);
    for (QPlainTextEdit* memo : {dialog.memTitles, dialog.memDescription, dialog.memKeywords}) {
        SCOPED_TRACE(memo->objectName().toStdString());
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
        QApplication::sendEvent(memo, &tab);
        EXPECT_EQ(memo->toPlainText(), "");
    }
}

TEST_F(DialogTest, AddedProjectHoldsEveryEditPackedMemosAndAProtectedPassword) {
    TfrmProject dialog(Projects, Msg);
    const std::vector<std::pair<QLineEdit*, QString>> typed = {
        {dialog.edtProjName, "Site"},
        {dialog.edtFirstName, "Ann"},
        {dialog.edtLastName, "Lee"},
        {dialog.edtEmail, "ann@site.example"},
        {dialog.edtUsername, "ann"},
        {dialog.edtAddress, "1 Road"},
        {dialog.edtCity, "Town"},
        {dialog.edtState, "State"},
        {dialog.edtZip, "12345"},
        {dialog.edtMainURL, "http://site.example/"},
        {dialog.edtRecpURL, "http://site.example/links"}};
    for (const auto& [edit, text] : typed)
        edit->setText(text);
    dialog.edtPassword->setText("se\"cret pass");
    dialog.memTitles->setPlainText("A\nB\n");
    dialog.memDescription->setPlainText("One description");
    dialog.memKeywords->setPlainText("k1, k2\nk3");
    ASSERT_TRUE(ClickOk(dialog));
    ASSERT_EQ(Projects.Count(), 1);
    const TDProject& p = *Projects.Objects(0);
    EXPECT_EQ(Projects.Strings(0), "SITE");
    EXPECT_EQ(QStringList({p.ProjName, p.FirstName, p.LastName, p.Email, p.Username, p.Address,
                           p.City, p.State, p.Zip, p.MainURL, p.RecpURL}),
              QStringList({"Site", "Ann", "Lee", "ann@site.example", "ann", "1 Road", "Town",
                           "State", "12345", "http://site.example/", "http://site.example/links"}));
    EXPECT_EQ(p.Titles, "A$$B");
    EXPECT_EQ(p.Description, "One description");
    EXPECT_EQ(p.Keywords, "k1, k2$$k3");
    EXPECT_EQ(p.Extra, "");
    EXPECT_TRUE(IsProtectedSecret(p.Password));
    EXPECT_EQ(UnprotectSecret(p.Password), "se\"cret pass");
}

TEST_F(DialogTest, EditShowsTheRecordAndUpdatesItInPlace) {
    AddProject("First");
    AddProject("Second");
    TDProject& second = *Projects.Objects(1);
    second.Titles = "A$$B";
    second.Password = ProtectSecret("pw").value();
    TfrmProject dialog(Projects, Msg);
    dialog.EditIndex = 1;
    dialog.LoadProject();
    EXPECT_EQ(dialog.edtProjName->text(), "Second");
    EXPECT_EQ(dialog.memTitles->toPlainText(), "A\nB");
    EXPECT_EQ(dialog.edtPassword->text(), "pw");
    dialog.edtProjName->setText("Renamed");
    ASSERT_TRUE(ClickOk(dialog));
    EXPECT_EQ(Projects.Count(), 2);
    EXPECT_EQ(Projects.Strings(1), "RENAMED");
    EXPECT_EQ(Projects.Objects(1), &second);
    EXPECT_EQ(second.ProjName, "Renamed");
    EXPECT_EQ(second.Titles, "A$$B");
    EXPECT_EQ(second.Extra, "kept");
    EXPECT_EQ(UnprotectSecret(second.Password), "pw");
}

TEST_F(DialogTest, CancelChangesNothing) {
    AddProject("Shop");
    TfrmProject dialog(Projects, Msg);
    dialog.edtProjName->setText("Typed");
    dialog.bsSkinButton2->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Projects.Count(), 1);
    EXPECT_EQ(Projects.Strings(0), "SHOP");
}

TEST_F(DialogTest, DirectoryDialogMapsItsSixEdits) {
    auto directory = std::make_unique<TDDirectory>();
    directory->Title = "Old";
    directory->Extra = "carried";
    Directories.AddObject("OLD", std::move(directory));
    TfrmDirectory dialog(Directories, Msg);
    EXPECT_EQ(dialog.windowTitle(), "Add Directory");
    dialog.EditIndex = 0;
    dialog.LoadDirectory();
    EXPECT_EQ(dialog.edtTitle->text(), "Old");
    const std::vector<std::pair<QLineEdit*, QString>> typed = {
        {dialog.edtTitle, "New Dir"}, {dialog.edtURL, "http://new.example/"},
        {dialog.edtCategory, "Arts"}, {dialog.edtType, "Free"},
        {dialog.edtPageRank, "4"},    {dialog.edtAlexaRank, "12000"}};
    for (const auto& [edit, text] : typed)
        edit->setText(text);
    ASSERT_TRUE(ClickOk(dialog));
    const TDDirectory& d = *Directories.Objects(0);
    EXPECT_EQ(
        QStringList({d.Title, d.URL, d.Category, d.DirType, d.PageRank, d.AlexaRank, d.Extra}),
        QStringList({"New Dir", "http://new.example/", "Arts", "Free", "4", "12000", "carried"}));
    EXPECT_EQ(Directories.Strings(0), "NEW DIR");
}

} // namespace
