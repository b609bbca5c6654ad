// The main window and the Load Message dialog driven in-process, with the real
// browser pane on a forum page served from 127.0.0.1.
#include "FMain.h"

#include "BusyPage.h"
#include "EventWait.h"
#include "FUMessages.h"
#include "LocalHttpServer.h"
#include "MessageRecorder.h"
#include "PasteBoxes.h"
#include "QtPrinters.h"
#include "SecretService.h"
#include "TempProgramFolder.h"
#include "TempUserFolders.h"
#include "platform/MemoText.h"
#include "platform/ProtectedStorage.h"
#include "platform/WebBrowser.h"
#include "platform/WebScript.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QByteArray ForumPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Forum</title></head><body>
<form id="post" method="post" action="/posted" accept-charset="utf-8">
<input id="user" name="user"> <input id="pass" name="pass" type="password">
<input id="subject" name="subject"> <textarea id="body" name="body"></textarea>
</form></body></html>)";

// Forum editors often keep their fields in a frame.
const QByteArray FramedPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Framed</title></head><body>
<iframe src="/forum" width="600" height="300"></iframe></body></html>)";

const QByteArray BrokenPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Broken</title></head><body>
<script>forumScriptThatIsMissing();</script></body></html>)";

const QByteArray PlainPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Other</title></head><body>
<form><input id="title" name="title" value="kept"><div id="subject">subject</div></form>
</body></html>)";

class ForumForm : public testing::Test {
  protected:
    TempUserFolders UserFolders;
    TempProgramFolder Folder;
    MessageRecorder Recorder;
    TLocalHttpServer Server;
    std::unique_ptr<TfrmMain> Form;

    void SetUp() override {
        ForgetProtectedStorageKey();
        QFile::copy(SourceFile("programs/forum/files/Formats.dat"), Folder.File("Formats.dat"));
        Server.SetReply("/forum", ForumPage);
        Server.SetReply("/framed", FramedPage);
        Server.SetReply("/plain", PlainPage);
        Server.SetReply("/broken", BrokenPage);
        Server.SetReply("/posted", "thanks");
        Start();
    }

    void Start() {
        Form = std::make_unique<TfrmMain>();
        Form->Timer1->stop();
    }

    void Restart() {
        Form.reset();
        Start();
    }

    // Shows the page and waits until it is loaded. The connection ends with the wait, as
    // a later load would otherwise set the flag of a call long returned.
    void Open(const QString& Path) {
        Form->show();
        bool loaded = false;
        const QMetaObject::Connection connection =
            QObject::connect(Form->EmbeddedWB1, &QWebEngineView::loadFinished, Form.get(),
                             [&](bool) { loaded = true; });
        Form->edtURL->setText(Server.Url(Path));
        Form->bsSkinButton2->click();
        const bool done = WaitFor([&] { return loaded; }, 20000);
        QObject::disconnect(connection);
        ASSERT_TRUE(done);
    }

    QVariant Run(const QString& Script) {
        return RunScriptAndWait(Form->EmbeddedWB1->page(), Script).value_or(QVariant());
    }

    QString FieldValue(const QString& Id) {
        return Run("document.getElementById(" + ScriptLiteral(Id) + ").value").toString();
    }

    // The field's text as the page sends it when the form is posted.
    QString PostedField(const QString& Name) {
        Server.ClearRequests();
        Run("document.getElementById('post').submit()");
        EXPECT_TRUE(WaitFor([&] { return !Server.RequestsTo("/posted").isEmpty(); }, 10000));
        if (Server.RequestsTo("/posted").isEmpty())
            return {};
        const QByteArray body = Server.RequestsTo("/posted").first().Body;
        for (const QByteArray& pair : body.split('&'))
            if (pair.startsWith(Name.toLatin1() + '='))
                return QUrl::fromPercentEncoding(
                    QByteArray(pair.mid(Name.size() + 1)).replace('+', ' '));
        return {};
    }

    // Field is the page's script for the field.
    void Focus(const QString& Field) {
        Form->EmbeddedWB1->setFocus();
        Run(Field + ".focus()");
    }

    void AddAccount(const QString& URL, const QString& User, const QString& Password) {
        Form->lvwForums->clearSelection();
        Form->lvwForums->setCurrentRow(-1);
        Form->edtUsername->setText(User);
        Form->edtPassword->setText(Password);
        Form->edtURL->setText(URL);
        Form->btnAddURL->click();
    }

    void ClickAccount(int Row) {
        Form->lvwForums->setCurrentRow(Row);
        Form->lvwForumsListBoxClick();
    }

    QStringList ListedUrls() const {
        QStringList urls;
        for (int i = 0; i < Form->lvwForums->count(); ++i)
            urls << Form->lvwForums->item(i)->text();
        return urls;
    }

    // Each record of the file as Describe puts it.
    template <typename TList, typename TDescribe> static QStringList Stored(TDescribe Describe) {
        TList list;
        list.LoadAll();
        QStringList records;
        for (int i = 0; i < list.Count(); ++i)
            records << Describe(*list.Objects(i));
        return records;
    }

    static QStringList StoredAccounts() {
        return Stored<TForums>(
            [](const TForum& F) { return F.URL + " " + F.Username + " " + F.Password; });
    }

    static QStringList StoredSubjects() {
        return Stored<TFMessages>([](const TFMessage& M) { return M.Subject; });
    }

    void SaveMessage(const QString& Subject, const QString& Body) {
        Form->edtSubject->setText(Subject);
        SetMemoText(Form->memBody, Body);
        Form->btnSave->click();
    }
};

TEST_F(ForumForm, FormatListNamesTheShippedTemplates) {
    QStringList entries;
    for (int i = 0; i < Form->cbxFormat->count(); ++i)
        entries << Form->cbxFormat->itemText(i);
    EXPECT_EQ(entries, QStringList({"text", "html", "ubb", "ezboard"}));
    EXPECT_EQ(Form->cbxFormat->currentIndex(), 0);
    EXPECT_EQ(Form->EmbeddedWB1->url(), QUrl()) << "the browser pane starts empty";
}

TEST_F(ForumForm, TheBrowserPaneShowsAPagesScriptError) {
    Open("/broken");
    ASSERT_TRUE(WaitFor([&] { return !Recorder.Messages().isEmpty(); }, 5000));
    EXPECT_TRUE(Recorder.Messages()[0].Text.contains("forumScriptThatIsMissing"));
}

// The lightest and the darkest pixel of the widget as it is drawn on its parent differ
// clearly: its text can be read on that background.
int Contrast(const QWidget* Widget) {
    const QImage image = Widget->parentWidget()->grab(Widget->geometry()).toImage();
    int lightest = 0;
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int lightness = QColor(image.pixel(x, y)).lightness();
            lightest = std::max(lightest, lightness);
            darkest = std::min(darkest, lightness);
        }
    return lightest - darkest;
}

TEST_F(ForumForm, TheLabelInTheButtonBarCanBeRead) {
    Form->show();
    EXPECT_GT(Contrast(Form->lblAs), 128);
}

// The controls Tab reaches from the first one of the button bar, in turn.
QStringList TabOrder(QWidget* Form, QWidget* First, int Count) {
    QStringList names;
    for (QWidget* w = First; names.size() < Count; w = w->nextInFocusChain()) {
        if (w == First && !names.isEmpty())
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(Form) &&
            w->isEnabled())
            names << w->objectName();
    }
    return names;
}

TEST_F(ForumForm, TabFollowsTheControlsAsTheyAreShown) {
    Form->show();
    EXPECT_EQ(TabOrder(Form.get(), Form->btnAutoInsert, 23),
              QStringList({"btnAutoInsert", "cbxFormat",    "btnPreview",   "btnCopy",
                           "btnSave",       "btnLoad",      "btnMakeMoney", "btnAbout",
                           "btnNews",       "btnUpdate",    "btnHelp",      "edtSubject",
                           "btnSPaste",     "memBody",      "btnBPaste",    "qt_tabwidget_tabbar",
                           "btnAddURL",     "btnRemoveURL", "edtUsername",  "btnUPaste",
                           "edtPassword",   "btnWPaste",    "lvwForums"}));
}

TEST_F(ForumForm, TabInTheMessageMovesOnAndTypesNothing) {
    SetMemoText(Form->memBody, "text");
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    QApplication::sendEvent(Form->memBody, &tab);
    EXPECT_EQ(MemoText(Form->memBody), "text");
}

TEST_F(ForumForm, AutoInsertFillsSubjectAndBodyExactly) {
    Open("/forum");
    const QString subject =
        QString::fromUtf8("Say \"hi\" & 'bye' </script><script>x()</script> \u00e9\u4e2d");
    const QString body =
        QString::fromUtf8("line one\r\n</script>\\n \"quoted\"\r\n\u00fcber \U0001F600");
    Form->edtSubject->setText(subject);
    SetMemoText(Form->memBody, body);
    Form->btnAutoInsert->click();
    EXPECT_EQ(FieldValue("subject"), subject);
    EXPECT_EQ(PostedField("body"), body);
    EXPECT_EQ(Recorder.Messages().size(), 0);
}

TEST_F(ForumForm, AutoInsertLeavesAPageWithoutSuchFieldsAlone) {
    Open("/plain");
    const QString before = Run("document.documentElement.outerHTML").toString();
    Form->edtSubject->setText("new subject");
    SetMemoText(Form->memBody, "new body");
    Form->btnAutoInsert->click();
    EXPECT_EQ(Run("document.documentElement.outerHTML").toString(), before);
    EXPECT_EQ(FieldValue("title"), "kept");
}

// One message for the click, not one per field, and the window is free again.
TEST_F(ForumForm, AutoInsertOnABusyPageSaysSoOnce) {
    Open("/forum");
    ASSERT_TRUE(MakeBusy(Form->EmbeddedWB1->page()));
    Form->btnAutoInsert->click();
    EXPECT_EQ(Recorder.Texts(), QStringList(PageNotAnsweringMessage));
}

struct PasteCase {
    const char* Name;
    QPushButton* TfrmMain::*Button;
    const char* FieldId;
    const char* Pasted;
};

void PrintTo(const PasteCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class PasteTest : public ForumForm, public testing::WithParamInterface<PasteCase> {};

// The page's field Id, at the top of the page or inside its frame.
QString Field(bool Framed, const char* Id) {
    return QString(Framed ? "frames[0].document" : "document") + ".getElementById(" +
           ScriptLiteral(QString(Id)) + ")";
}

TEST_P(PasteTest, PutsTheTextIntoTheFocusedFieldAndRestoresTheClipboard) {
    Form->edtSubject->setText(QString::fromUtf8("the subject \u00e9"));
    SetMemoText(Form->memBody, "the body");
    Form->edtUsername->setText("the user");
    Form->edtPassword->setText("the secret");
    for (bool framed : {false, true}) {
        SCOPED_TRACE(framed ? "in a frame" : "on the page");
        Open(framed ? "/framed" : "/forum");
        const QString field = Field(framed, GetParam().FieldId);
        ASSERT_TRUE(WaitFor([&] { return Run(field + " !== null").toBool(); }, 20000));
        QApplication::clipboard()->setText("what the user copied");
        Focus(field);
        (Form.get()->*GetParam().Button)->click();
        const QString expected = QString::fromUtf8(GetParam().Pasted);
        EXPECT_EQ(Run(field + ".value").toString(), expected);
        EXPECT_EQ(QApplication::clipboard()->text(), "what the user copied");
    }
    EXPECT_TRUE(Recorder.Texts().isEmpty()) << Recorder.Texts().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PasteTest,
    testing::Values(PasteCase{"Subject", &TfrmMain::btnSPaste, "subject", "the subject \u00e9"},
                    PasteCase{"Body", &TfrmMain::btnBPaste, "body", "the body"},
                    PasteCase{"Username", &TfrmMain::btnUPaste, "user", "the user"},
                    PasteCase{"Password", &TfrmMain::btnWPaste, "pass", "the secret"}));

TEST_F(ForumForm, NewAccountsComeFirstInTheListAndTheFile) {
    AddAccount("http://one.example/", "ann", "pw1");
    AddAccount("http://two.example/", "bob", "pw2");
    EXPECT_EQ(ListedUrls(), QStringList({"http://two.example/", "http://one.example/"}));
    EXPECT_EQ(StoredAccounts(),
              QStringList({"http://two.example/ bob pw2", "http://one.example/ ann pw1"}));
    EXPECT_FALSE(Folder.Read("Forums.dat").contains("pw1")) << "passwords are stored protected";
    Restart();
    EXPECT_EQ(ListedUrls(), QStringList({"http://two.example/", "http://one.example/"}));
    EXPECT_EQ(Form->SelectedForum(), -1);
}

// As after a keyring reset: the account's stored password no longer deciphers.
TEST_F(ForumForm, UnreadablePasswordIsNamedLeftEmptyAndKeptByteIdentical) {
    const QByteArray file = "URL^Username^Password^\r\nhttp://one.example/^ann^" +
                            ProtectedUnderALostKey("old-pw").toLatin1() + "^\r\n";
    Folder.Write("Forums.dat", file);
    Restart();
    ASSERT_EQ(Recorder.Texts().size(), 1);
    EXPECT_TRUE(Recorder.Texts()[0].contains(ForumPasswordName("http://one.example/")));
    ClickAccount(0);
    EXPECT_EQ(Form->edtUsername->text(), "ann");
    EXPECT_EQ(Form->edtPassword->text(), "");
    EXPECT_EQ(Folder.Read("Forums.dat"), file);
    Form->edtPassword->setText("new-pw");
    EXPECT_EQ(StoredAccounts(), QStringList({"http://one.example/ ann new-pw"}));
}

TEST_F(ForumForm, WithoutAKeyAccountsAreSavedAndOneMessageSaysWhy) {
    TNoProtectionKey away;
    AddAccount("http://one.example/", "ann", "pw1");
    AddAccount("http://two.example/", "bob", "pw2");
    EXPECT_EQ(ListedUrls(), QStringList({"http://two.example/", "http://one.example/"}));
    Restart();
    EXPECT_EQ(ListedUrls(), QStringList({"http://two.example/", "http://one.example/"}));
    EXPECT_FALSE(Folder.Read("Forums.dat").contains("pw"));
    ASSERT_FALSE(Recorder.Texts().isEmpty());
    EXPECT_TRUE(Recorder.Texts()[0].contains("Unlock the keyring"))
        << Recorder.Texts()[0].toStdString();
}

TEST_F(ForumForm, AddingNeedsAnAddress) {
    AddAccount("", "ann", "pw");
    EXPECT_EQ(Form->lvwForums->count(), 0);
    EXPECT_TRUE(StoredAccounts().isEmpty());
}

TEST_F(ForumForm, ClickingAccountsShowsThemAndChangesNone) {
    AddAccount("http://one.example/", "ann", "pw1");
    AddAccount("http://two.example/", "bob", "pw2");
    const QByteArray file = Folder.Read("Forums.dat");
    ClickAccount(1);
    EXPECT_EQ(Form->edtUsername->text(), "ann");
    EXPECT_EQ(Form->edtPassword->text(), "pw1");
    ClickAccount(0);
    EXPECT_EQ(Form->edtUsername->text(), "bob");
    EXPECT_EQ(Form->edtPassword->text(), "pw2");
    EXPECT_EQ(StoredAccounts(),
              QStringList({"http://two.example/ bob pw2", "http://one.example/ ann pw1"}));
}

TEST_F(ForumForm, EditsAreStoredAsTypedInTheSelectedAccountOnly) {
    AddAccount("http://one.example/", "ann", "pw1");
    AddAccount("http://two.example/", "bob", "pw2");
    ClickAccount(1);
    Form->edtUsername->setText("an&#94;n {caret}");
    Form->edtPassword->setText("new^pass");
    const QStringList stored{"http://two.example/ bob pw2",
                             "http://one.example/ an&#94;n {caret} new^pass"};
    EXPECT_EQ(StoredAccounts(), stored);
    Form->lvwForums->clearSelection();
    Form->edtUsername->setText("nobody");
    EXPECT_EQ(StoredAccounts(), stored);
}

// "Forums.dat" has no escapes: a caret or a line break in the address or the user name
// is refused with a message (the password goes in enciphered and may hold anything).
TEST_F(ForumForm, CaretInAnAddressIsRefusedAndNothingAdded) {
    AddAccount("http://one.example/?q=^", "ann", "pw^1");
    EXPECT_EQ(Recorder.Texts(), QStringList{"The address cannot hold a \"^\" or a line break."});
    EXPECT_EQ(ListedUrls(), QStringList());
    EXPECT_EQ(StoredAccounts(), QStringList());
}

TEST_F(ForumForm, CaretTypedIntoTheUserNameIsRefusedAndTakenOut) {
    AddAccount("http://one.example/", "ann", "pw");
    ClickAccount(0);
    Recorder.Clear();
    Form->edtUsername->setText("an^n");
    EXPECT_EQ(Recorder.Texts(), QStringList{"The user name cannot hold a \"^\" or a line break."});
    EXPECT_EQ(Form->edtUsername->text(), "ann");
    EXPECT_EQ(StoredAccounts(), QStringList{"http://one.example/ ann pw"});
}

struct RemoveCase {
    const char* Name;
    bool ByKey;
};

void PrintTo(const RemoveCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class RemoveTest : public ForumForm, public testing::WithParamInterface<RemoveCase> {
  protected:
    void Remove() {
        if (GetParam().ByKey) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(Form->lvwForums, &key);
        } else {
            Form->btnRemoveURL->click();
        }
    }
};

TEST_P(RemoveTest, LeavesTheOtherAccountsAsTheyWere) {
    AddAccount("http://one.example/", "ann", "pw1");
    AddAccount("http://two.example/", "bob", "pw2");
    AddAccount("http://three.example/", "cid", "pw3");
    ClickAccount(1);
    Remove();
    EXPECT_EQ(ListedUrls(), QStringList({"http://three.example/", "http://one.example/"}));
    EXPECT_EQ(Form->SelectedForum(), -1);
    EXPECT_EQ(Form->edtUsername->text(), "");
    EXPECT_EQ(Form->edtPassword->text(), "");
    EXPECT_EQ(StoredAccounts(),
              QStringList({"http://three.example/ cid pw3", "http://one.example/ ann pw1"}));
}

TEST_P(RemoveTest, WithNoneSelectedOnlyClearsTheEdits) {
    AddAccount("http://one.example/", "ann", "pw1");
    Form->edtUsername->setText("typed");
    Remove();
    EXPECT_EQ(ListedUrls(), QStringList({"http://one.example/"}));
    EXPECT_EQ(Form->edtUsername->text(), "");
    EXPECT_EQ(StoredAccounts(), QStringList({"http://one.example/ ann pw1"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, RemoveTest,
                         testing::Values(RemoveCase{"Button", false},
                                         RemoveCase{"DeleteKey", true}));

TEST_F(ForumForm, DoubleClickOpensTheAccountsAddress) {
    AddAccount(Server.Url("/forum"), "ann", "pw1");
    AddAccount("http://two.example/", "bob", "pw2");
    Form->edtURL->clear();
    Form->show();
    Form->lvwForums->setCurrentRow(1);
    Form->lvwForumsListBoxDblClick();
    EXPECT_EQ(Form->edtUsername->text(), "ann");
    EXPECT_EQ(Form->edtPassword->text(), "pw1");
    EXPECT_EQ(Form->edtURL->text(), Server.Url("/forum"));
    EXPECT_TRUE(WaitFor([&] { return !Server.RequestsTo("/forum").isEmpty(); }, 20000));
}

TEST_F(ForumForm, EnterInTheAddressOpensItUnlessEmpty) {
    Form->show();
    Form->edtURL->setText(Server.Url("/plain"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(Form->edtURL, &enter);
    EXPECT_TRUE(WaitFor([&] { return !Server.RequestsTo("/plain").isEmpty(); }, 20000));
}

TEST_F(ForumForm, SaveAppendsMessagesAndSkipsAnEmptyOne) {
    Form->btnSave->click();
    EXPECT_FALSE(Folder.Exists("Messages.dat"));
    SaveMessage("first", "a\r\nb");
    SaveMessage("first", "again");
    SaveMessage("", "body only");
    EXPECT_EQ(StoredSubjects(), QStringList({"first", "first", ""}));
    EXPECT_EQ(MemoText(Form->memBody), "body only") << "the editor keeps its text";
    Restart();
    EXPECT_EQ(Form->Messages->Objects(0)->Body, "a\r\nb");
}

struct PreviewCase {
    const char* Name;
    int Entry;
    QString Subject;
    QString Shown;
};

void PrintTo(const PreviewCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class PreviewTest : public ForumForm, public testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewTest, ShowsTheFormattedSubjectAndMessage) {
    Form->edtSubject->setText(GetParam().Subject);
    SetMemoText(Form->memBody, "at http://a.example/ now\r\nme@b.example");
    Form->cbxFormat->setCurrentIndex(GetParam().Entry);
    Form->btnPreview->click();
    ASSERT_EQ(Recorder.Messages().size(), 1);
    EXPECT_EQ(Recorder.Messages()[0].Text, GetParam().Shown);
    EXPECT_EQ(Recorder.Messages()[0].Type, mtCustom);
    EXPECT_EQ(Recorder.Messages()[0].Buttons, mbOK);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewTest,
    testing::Values(
        PreviewCase{"PlainText", 0, "see http://a.example/",
                    "see http://a.example/\n\r\n\rat http://a.example/ now\r\nme@b.example"},
        PreviewCase{"EmptySubject", 0, "", "at http://a.example/ now\r\nme@b.example"},
        PreviewCase{"Ubb", 2, "me@b.example",
                    "[url=mailto:me@b.example]me@b.example[/url]\n\r\n\r"
                    "at [url=http://a.example/]http://a.example/[/url] now\r\n"
                    "[url=mailto:me@b.example]me@b.example[/url]"}));

TEST_F(ForumForm, CopyPutsOnlyTheFormattedMessageOnTheClipboard) {
    Form->edtSubject->setText("subject");
    SetMemoText(Form->memBody, "go http://a.example/\r\nnow");
    Form->btnCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "go http://a.example/\r\nnow");
    Form->cbxFormat->setCurrentIndex(1);
    Form->btnCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              "go <a href=\"http://a.example/\r\nnow\">http://a.example/\r\nnow</a>");
}

TEST_F(ForumForm, EveryMultiLineBoxPastesPlainText) {
    EXPECT_EQ(BoxesWithQtPaste(Form.get()), QStringList());
    TfrmFMessages messages(*Form);
    EXPECT_EQ(BoxesWithQtPaste(&messages), QStringList());
}

TEST_F(ForumForm, LoadMessageCopiesTheSelectedMessage) {
    SaveMessage("one", "first\r\nbody");
    SaveMessage("two", "second");
    Form->ShowMessagesDialog = [](TfrmFMessages& Dialog) {
        ASSERT_EQ(Dialog.lvwMsgs->topLevelItemCount(), 2);
        EXPECT_EQ(Dialog.lvwMsgs->topLevelItem(1)->text(1), "second");
        Dialog.lvwMsgs->setCurrentItem(Dialog.lvwMsgs->topLevelItem(0));
        EXPECT_EQ(Dialog.edtSubject->text(), "one");
        Dialog.btnLoad->click();
        EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    };
    Form->edtSubject->clear();
    Form->memBody->clear();
    Form->btnLoad->click();
    EXPECT_EQ(Form->edtSubject->text(), "one");
    EXPECT_EQ(MemoText(Form->memBody), "first\r\nbody");
}

TEST_F(ForumForm, LoadMessageShowsEachMessageOnOneRowLine) {
    SaveMessage("one", "a single line");
    SaveMessage("two", "first\r\nsecond\r\nthird");
    Form->ShowMessagesDialog = [](TfrmFMessages& Dialog) {
        Dialog.show();
        QTreeWidget* list = Dialog.lvwMsgs;
        EXPECT_EQ(list->visualItemRect(list->topLevelItem(1)).height(),
                  list->visualItemRect(list->topLevelItem(0)).height());
        EXPECT_EQ(list->topLevelItem(1)->text(1), "first second third");
        list->setCurrentItem(list->topLevelItem(1));
        EXPECT_EQ(MemoText(Dialog.memBody), "first\r\nsecond\r\nthird");
        Dialog.btnLoad->click();
    };
    Form->btnLoad->click();
    EXPECT_EQ(MemoText(Form->memBody), "first\r\nsecond\r\nthird");
}

TEST_F(ForumForm, LoadMessageWithNoRowSelectedEmptiesTheEditor) {
    SaveMessage("one", "body");
    Form->ShowMessagesDialog = [](TfrmFMessages& Dialog) { Dialog.btnLoad->click(); };
    Form->btnLoad->click();
    EXPECT_EQ(Form->edtSubject->text(), "");
    EXPECT_EQ(Form->memBody->toPlainText(), "");
}

TEST_F(ForumForm, DeletedMessagesLeaveTheFileAtOnce) {
    SaveMessage("one", "1");
    SaveMessage("two", "2");
    SaveMessage("three", "3");
    Form->ShowMessagesDialog = [this](TfrmFMessages& Dialog) {
        Dialog.lvwMsgs->setCurrentItem(Dialog.lvwMsgs->topLevelItem(1));
        Dialog.btnDelete->click();
        EXPECT_EQ(StoredSubjects(), QStringList({"one", "three"}));
        EXPECT_EQ(Dialog.lvwMsgs->topLevelItemCount(), 2);
        EXPECT_EQ(Dialog.edtSubject->text(), "");
        EXPECT_TRUE(Dialog.lvwMsgs->selectedItems().isEmpty());
        Dialog.btnDelete->click();
        EXPECT_EQ(StoredSubjects(), QStringList({"one", "three"})) << "no row, nothing deleted";
        Dialog.btnCancel->click();
        EXPECT_EQ(Dialog.result(), QDialog::Rejected);
    };
    Form->btnLoad->click();
    EXPECT_EQ(Form->edtSubject->text(), "three") << "Close leaves the editor alone";
    EXPECT_EQ(StoredSubjects(), QStringList({"one", "three"}));
}

TEST_F(ForumForm, AnUnreadableFileIsReportedAndKept) {
    Form.reset();
    ASSERT_TRUE(QDir(Folder.Path()).mkdir("Messages.dat"));
    Start();
    ASSERT_EQ(Recorder.Messages().size(), 1);
    EXPECT_EQ(Recorder.Messages()[0].Type, mtError);
    SaveMessage("s", "b");
    EXPECT_EQ(Recorder.Messages().size(), 2);
    EXPECT_TRUE(QDir(Folder.File("Messages.dat")).exists());
}

TEST_F(ForumForm, AnAccountsFileThatStaysUnwritableIsReportedOnceNotAtEveryKeystroke) {
    Form.reset();
    ASSERT_TRUE(QDir(Folder.Path()).mkdir("Forums.dat"));
    Start();
    ASSERT_EQ(Recorder.Messages().size(), 1) << "the failed read";
    for (const char* typed : {"a", "an", "ann"})
        Form->edtUsername->setText(typed);
    Form->edtPassword->setText("pw");
    EXPECT_EQ(Recorder.Messages().size(), 2);
    AddAccount("http://one.example/", "bob", "pw2");
    EXPECT_EQ(Recorder.Messages().size(), 2);
    EXPECT_TRUE(QDir(Folder.File("Forums.dat")).exists()) << "kept as it was";
}

} // namespace
