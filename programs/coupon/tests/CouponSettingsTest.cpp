/*
 * Drives the settings dialog and the main form against a temporary program folder and checks what
 * ends up in settings.dat, in coupsettings.php and in memory. Values go from the dialog's edits
 * through the form into both files, and a newly built form or a PHP run then reads them back. The
 * password and the action key are protected in settings.dat but plain in the PHP file, so a
 * running secret service has to come first. The form reads settings.dat while it is built, so a
 * test that needs other contents writes the file and then builds the form again. Ok, Cancel and
 * refused input are each checked for which files they touch.
 */
#include "CouponFormFixture.h"
#include "ExternalTools.h"
#include "FFormCode.h"
#include "FSettings.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "SecretService.h"
#include "platform/ProtectedStorage.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class CouponSettingsTest : public CouponForm {
  protected:
    // The keyring runs once for the process and later tests find it running. The cached key is
    // dropped before the base class builds the form, so no test starts with the key of the one
    // before it.
    void SetUp() override {
        TSecretService& service = TSecretService::Shared();
        if (!service.Running()) {
            ASSERT_TRUE(service.StartKeyring());
        }
        ForgetProtectedStorageKey();
        CouponForm::SetUp();
        Form->SiteURL.clear(); // as a first start leaves it
    }
    // The base class goes first, so that the key is dropped after its clean-up is done.
    void TearDown() override {
        CouponForm::TearDown();
        ForgetProtectedStorageKey();
    }

    QStringList SettingsLines() const {
        QStringList lines;
        ReadTextLines(Folder.File("settings.dat"), lines);
        return lines;
    }
    QString Value(const QString& Key) const {
        for (const QString& line : SettingsLines())
            if (line.startsWith(Key + "="))
                return line.mid(Key.size() + 1);
        return "missing";
    }

    // The values PHP sees after including the file.
    QStringList IncludedValues(const QString& File) const {
        // The path goes in as an argument, so it needs no quoting inside the PHP code. The order
        // of the array is what callers rely on: index 0 is the host name and index 5 the action
        // key.
        const ToolResult run =
            RunTool("php", {"-r",
                            "include $argv[1]; echo json_encode([$hostname, $database, $username, "
                            "$password, $invalidpage, $actionkey]);",
                            File});
        QStringList values;
        // Output that is not pure JSON, such as a PHP error text, parses to an empty array. The
        // list is then empty and the caller's comparison fails.
        for (const QJsonValue& value : QJsonDocument::fromJson(run.Output.toUtf8()).array())
            values << value.toString();
        return values;
    }

    // The handler has to be registered before the click, because the click opens a modal dialog
    // and returns only once that is closed. The button is a member pointer because the dialog does
    // not exist yet when the caller names it.
    void TypeAndPress(QPushButton* TfrmSettings::*Button, const QStringList& Values) {
        OnNextModalDialog([Button, Values] {
            auto* dialog = qobject_cast<TfrmSettings*>(QApplication::activeModalWidget());
            // A failed assertion here leaves the lambda only, not the test that called.
            ASSERT_NE(dialog, nullptr);
            // Values fill the edits in this order from the front. A shorter list leaves the later
            // edits as the dialog loaded them, so one value changes just the site; more than six
            // would run past the end.
            QList<QLineEdit*> edits{dialog->edtSite,     dialog->edtHostname, dialog->edtDatabase,
                                    dialog->edtUsername, dialog->edtPassword, dialog->edtInvalid};
            for (int i = 0; i < Values.size(); ++i)
                edits[i]->setText(Values[i]);
            (dialog->*Button)->click();
        });
        Form->bsSkinButton7->click();
    }
};

TEST_F(CouponSettingsTest, CancelWritesTheUnchangedSettingsAndNoServerFile) {
    TypeAndPress(&TfrmSettings::btnCancel, {"http://typed.example"});
    // The section line and six values have fixed text. The protected action key does not, so it is
    // left out here and checked by its form below.
    EXPECT_EQ(SettingsLines().mid(0, 7),
              QStringList({"[Settings]", "webserver=", "dbhostname=", "dbdatabase=", "dbusername=",
                           "dbpassword=", "invalidpage="}));
    // A first start already has an action key in memory, and Cancel stores it.
    EXPECT_TRUE(IsProtectedSecret(Value("actionkey")));
    EXPECT_FALSE(Folder.Exists("coupsettings.php"));
    // The address typed before Cancel must not reach the form.
    EXPECT_EQ(Form->SiteURL, "");
}

TEST_F(CouponSettingsTest, OkWritesTheServerFileAndKeepsThePasswordProtected) {
    TypeAndPress(&TfrmSettings::btnOk, {"http://shop.example/coupons", "db.example", "shop",
                                        "clerk", "s3cret pass", "http://shop.example/bad.html"});
    QStringList server;
    ASSERT_TRUE(ReadTextLines(Folder.File("coupsettings.php"), server));
    // The site address is not among the PHP variables; it is kept in settings.dat alone.
    EXPECT_EQ(server, QStringList({"<?php", "  $hostname=\"db.example\";", "  $database=\"shop\";",
                                   "  $username=\"clerk\";", "  $password=\"s3cret pass\";",
                                   "  $invalidpage=\"http://shop.example/bad.html\";",
                                   "  $actionkey=\"" + Form->Settings.ActionKey + "\";", "?>"}));
    // The line list carries no line ends, so the raw bytes are checked. PHP swallows one line
    // break directly after the closing tag, so including the file sends no stray output.
    EXPECT_TRUE(Folder.Read("coupsettings.php").endsWith("?>\r\n"));
    EXPECT_EQ(Value("webserver"), "http://shop.example/coupons");
    EXPECT_TRUE(IsProtectedSecret(Value("dbpassword")));
    // The same two secrets stand in plain text in the PHP file, which PHP must be able to read,
    // but not here.
    EXPECT_FALSE(Folder.Read("settings.dat").contains("s3cret"));
    EXPECT_FALSE(Folder.Read("settings.dat").contains(Form->Settings.ActionKey.toLatin1()));

    // Copied because the form that owns the key is destroyed on the next line.
    const QString key = Form->Settings.ActionKey;
    Form.reset();
    // Built from the stored file alone, so matching values prove that the protected ones can be
    // read back.
    TfrmMain again;
    again.Timer1->stop();
    EXPECT_EQ(again.DbPassword, "s3cret pass");
    EXPECT_EQ(again.Settings.ActionKey, key);
    EXPECT_EQ(again.SiteURL, "http://shop.example/coupons");
    EXPECT_EQ(again.ActionsScript, "couponsactions.php");
}

TEST_F(CouponSettingsTest, SecretsThatCannotBeProtectedAreLeftOutAndTheRestIsSaved) {
    // The form's own SiteURL is empty at this point. The save below keeps the address from the
    // file, while other unset values are written as empty lines.
    Folder.Write("settings.dat", "[Settings]\r\nwebserver=http://old\r\n");
    Form->DbPassword = "no-key-pw";
    Form->DbUser = "clerk";
    const QString key = Form->Settings.ActionKey;
    {
        // Lives to the end of this block only, so the second save further down finds the
        // protection key again.
        TNoProtectionKey away;
        // False reports the secrets that were left out, although the other values have been
        // written.
        EXPECT_FALSE(Form->SaveSettings());
    }
    // The lines dbpassword and actionkey are absent altogether: neither plain text nor an empty
    // value takes their place.
    EXPECT_EQ(Folder.Read("settings.dat"),
              "[Settings]\r\nwebserver=http://old\r\ndbhostname=\r\ndbdatabase=\r\n"
              "dbusername=clerk\r\ninvalidpage=\r\n");
    // Both secrets stay in memory after the failed save, which is what lets the next one store
    // them.
    EXPECT_EQ(Form->DbPassword, "no-key-pw");
    EXPECT_EQ(Form->Settings.ActionKey, key);
    ASSERT_TRUE(Form->SaveSettings());
    EXPECT_EQ(UnprotectSecret(Value("dbpassword")), "no-key-pw");
    EXPECT_EQ(UnprotectSecret(Value("actionkey")), key);
}

TEST_F(CouponSettingsTest, PlainPasswordOfAnOlderFileIsReadAndSavedProtected) {
    // A value without the mark of a protected secret is taken as it stands, space included.
    Folder.Write("settings.dat", "[Settings]\r\nwebserver=http://a\r\ndbpassword=old plain\r\n");
    Form.reset();
    Form = std::make_unique<TfrmMain>();
    Form->Timer1->stop();
    EXPECT_EQ(Form->DbPassword, "old plain");
    EXPECT_EQ(Form->DbHost, "");
    // The file has no actionkey line, so the start makes a key of 64 characters. A key that is
    // there but unreadable is handled differently, see the tests below.
    EXPECT_EQ(Form->Settings.ActionKey.size(), 64);
    ASSERT_TRUE(Form->SaveSettings());
    EXPECT_TRUE(IsProtectedSecret(Value("dbpassword")));
    EXPECT_EQ(UnprotectSecret(Value("dbpassword")), "old plain");
}

// Secrets stored under a key the user no longer has, as after a keyring reset.
class UnreadableSecretsTest : public CouponSettingsTest {
  protected:
    // The base class builds a form on an empty folder first. That one is dropped, and the form
    // under test is built after the file is in place, since settings are read during construction.
    void SetUp() override {
        CouponSettingsTest::SetUp();
        Form.reset();
        Stored = "[Settings]\r\nwebserver=http://shop.example\r\ndbhostname=db\r\n"
                 "dbdatabase=shop\r\ndbusername=clerk\r\ndbpassword=" +
                 ProtectedUnderALostKey("old db pw").toLatin1() + "\r\ninvalidpage=\r\nactionkey=" +
                 ProtectedUnderALostKey("old script key").toLatin1() + "\r\n";
        Folder.Write("settings.dat", Stored);
        Form = std::make_unique<TfrmMain>();
        Form->Timer1->stop();
    }
    // The exact bytes written, kept to show later that nothing rewrote the file.
    QByteArray Stored;
};

TEST_F(UnreadableSecretsTest, StartSaysWhichAndCancelLeavesTheFileByteIdentical) {
    // One message names both secrets; there is not one message for each.
    ASSERT_EQ(Messages.Texts().size(), 1);
    EXPECT_TRUE(Messages.Texts()[0].contains(TfrmMain::DbPasswordName()));
    EXPECT_TRUE(Messages.Texts()[0].contains(TfrmMain::ActionKeyName()));
    EXPECT_EQ(Form->DbPassword, "");
    // No new key is made at the start. The stored one might become readable again, and a new key
    // would no longer match the one on the server.
    EXPECT_EQ(Form->Settings.ActionKey, "");
    // The empty list types nothing, so this is a plain open and Cancel. Saving here would replace
    // the unreadable secrets with empty ones.
    TypeAndPress(&TfrmSettings::btnCancel, {});
    EXPECT_EQ(Folder.Read("settings.dat"), Stored);
    EXPECT_FALSE(Folder.Exists("coupsettings.php"));
}

TEST_F(UnreadableSecretsTest, OkWithoutANewPasswordWritesNoServerFile) {
    // Drops the message from the start, so that the count below covers the refusal alone.
    Messages.Clear();
    // Used directly instead of through the form's button: a refused Ok leaves the dialog open, and
    // a modal call would then never return.
    TfrmSettings dialog(*Form);
    EXPECT_EQ(dialog.edtPassword->text(), "");
    dialog.btnOk->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(Messages.Texts().size(), 1);
    EXPECT_TRUE(Messages.Texts()[0].contains(TfrmMain::DbPasswordName()));
    EXPECT_FALSE(Folder.Exists("coupsettings.php"));
}

TEST_F(UnreadableSecretsTest, OkWithANewPasswordWritesNoProtectedTextAndANewKey) {
    TypeAndPress(&TfrmSettings::btnOk,
                 {"http://shop.example", "db", "shop", "clerk", "new db pw", ""});
    const QByteArray server = Folder.Read("coupsettings.php");
    // The mark of a protected secret in this file would mean that PHP gets the protected text as
    // its password.
    EXPECT_FALSE(server.contains("{tovik-protected}")) << server.toStdString();
    const QString key = Form->Settings.ActionKey;
    // Ok replaces the unreadable key by a new one. The form, the PHP file and settings.dat must
    // then all hold this same key.
    EXPECT_EQ(key.size(), 64);
    EXPECT_EQ(IncludedValues(Folder.File("coupsettings.php")),
              QStringList({"db", "shop", "clerk", "new db pw", "", key}));
    EXPECT_EQ(UnprotectSecret(Value("dbpassword")), "new db pw");
    EXPECT_EQ(UnprotectSecret(Value("actionkey")), key);
}

// Two copies started on a first start, each with a fresh key in memory: the
// first one's Ok stores its settings; the second one's Cancel must not replace them.
TEST_F(CouponSettingsTest, SecondCopysCancelKeepsTheStoredKeyAndSite) {
    // Built before the first copy saves anything, so it finds no stored key and makes its own.
    TfrmMain second;
    second.Timer1->stop();
    ASSERT_NE(second.Settings.ActionKey, Form->Settings.ActionKey);
    TypeAndPress(&TfrmSettings::btnOk,
                 {"http://shop.example/coupons", "db", "shop", "clerk", "pw", ""});
    // Taken after the first copy's Ok and before the second copy opens its dialog.
    const QByteArray stored = Folder.Read("settings.dat");
    OnNextModalDialog([] {
        auto* dialog = qobject_cast<TfrmSettings*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->btnCancel->click();
    });
    second.bsSkinButton7->click();
    EXPECT_EQ(Folder.Read("settings.dat"), stored);
    // The second copy gives up its own key and takes the stored one, so it still matches the
    // server file.
    EXPECT_EQ(second.Settings.ActionKey, Form->Settings.ActionKey);
    EXPECT_EQ(second.SiteURL, "http://shop.example/coupons");
    // Index 5 is $actionkey. value() gives an empty string when the list is too short, so a failed
    // PHP run shows as a mismatch.
    EXPECT_EQ(IncludedValues(Folder.File("coupsettings.php")).value(5), second.Settings.ActionKey);
}

TEST_F(CouponSettingsTest, EmptyPasswordGivesAnEmptyString) {
    // The fifth value is the empty password; the invalid page is not typed at all.
    TypeAndPress(&TfrmSettings::btnOk, {"", "localhost", "db", "user", ""});
    QStringList server;
    ASSERT_TRUE(ReadTextLines(Folder.File("coupsettings.php"), server));
    // Index 0 is the opening tag, so index 4 is the fourth variable, the password.
    EXPECT_EQ(server[4], "  $password=\"\";");
}

TEST_F(CouponSettingsTest, HostileValuesStayValidPhpAndComeBackAsTyped) {
    // Each value would break a double-quoted PHP string if copied unchanged: a quote ends it, a
    // dollar sign starts a variable, and a backslash at the end, as in the host name, swallows the
    // closing quote. These are raw strings, so the last one ends in a backslash and an n, not in a
    // line break.
    const QStringList typed{"http://s",
                            R"(h"ost\)",
                            R"(d$b{$x}${y})",
                            R"(u\"; system('id'); $a=")",
                            R"(p'a"s$s\w'); ?> <?php echo 1; // \)",
                            R"(http://x/?a="b"&c=$d\n)"};
    TypeAndPress(&TfrmSettings::btnOk, typed);
    ASSERT_TRUE(Folder.Exists("coupsettings.php"));
    // The lint finds broken syntax only. A value that is valid PHP but has changed shows up in the
    // comparison after it.
    const ToolResult lint = RunTool("php", {"-l", Folder.File("coupsettings.php")});
    EXPECT_EQ(lint.ExitCode, 0) << lint.Output.toStdString();
    // The first value, the site, is skipped because the PHP file does not hold it.
    EXPECT_EQ(IncludedValues(Folder.File("coupsettings.php")),
              typed.mid(1) + QStringList{Form->Settings.ActionKey});
}

TEST_F(CouponSettingsTest, LineBreaksAreRefused) {
    TfrmSettings dialog(*Form);
    dialog.edtPassword->setText("one\ntwo");
    // If the edit already removed the break, there is nothing left for Ok to refuse.
    if (!dialog.edtPassword->text().contains(u'\n'))
        GTEST_SKIP() << "the edit drops line breaks itself";
    dialog.btnOk->click();
    EXPECT_EQ(Messages.Texts(), QStringList{"The settings cannot hold line breaks."});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(Folder.Exists("coupsettings.php"));
}

// The file is in the Windows code page: such a letter would reach the server as "?".
TEST_F(CouponSettingsTest, LetterTheCodePageLacksIsRefused) {
    TfrmSettings dialog(*Form);
    dialog.edtPassword->setText(QString::fromUtf8("za\u017c\u00f3\u0142\u0107"));
    dialog.btnOk->click();
    // The message names one letter, U+017C, the first in the text outside ASCII.
    EXPECT_EQ(Messages.Texts(),
              QStringList{QString::fromUtf8("The settings cannot hold the character \"\u017c\".")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(Folder.Exists("coupsettings.php"));
}

// The script sends visitors only to such an address; left empty, it shows a page of its own.
TEST_F(CouponSettingsTest, InvalidPageThatIsNoAddressIsRefused) {
    // In turn: no scheme, a leading space, another scheme, a space inside. An empty page is
    // accepted, as other tests here save one.
    for (const char* page : {"invalid.html", " http://shop.example/bad.html", "ftp://shop.example/",
                             "http://shop.example/a b"}) {
        // Without this the second round would compare two messages with one.
        Messages.Clear();
        TfrmSettings dialog(*Form);
        dialog.edtInvalid->setText(page);
        dialog.btnOk->click();
        EXPECT_EQ(Messages.Texts(),
                  QStringList{"Please provide an Invalid Page address starting with http:// or "
                              "https://."})
            << page;
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(Folder.Exists("coupsettings.php"));
    }
}

TEST_F(CouponSettingsTest, PasswordIsMasked) {
    TfrmSettings dialog(*Form);
    EXPECT_EQ(dialog.edtPassword->echoMode(), QLineEdit::Password);
}

TEST(ShippedScriptTest, PassesPhpLint) {
    // The -l switch parses the script without running it, so no database is needed.
    const ToolResult lint =
        RunTool("php", {"-l", SourceFile("programs/coupon/files/server/couponsactions.php")});
    EXPECT_EQ(lint.ExitCode, 0) << lint.Output.toStdString();
}

TEST_F(CouponSettingsTest, FormCodeIsTheOneLineVisitorForm) {
    Form->SiteURL = "http://shop.example/c";
    TfrmFormCode dialog(*Form);
    // The pieces join into one line without breaks. The address is SiteURL, a slash and the script
    // name, so SiteURL is given here without a slash at its end.
    const QString expected =
        R"(<FORM METHOD="POST" ACTION="http://shop.example/c/couponsactions.php"><p>Enter the )"
        R"(coupon code <input type="text" name="coupcode" size="15" ><input name="action" )"
        R"(type="hidden" id="action" value="7" /></p><p><input type="submit" value="Submit" )"
        R"(name="send"></FORM>)";
    EXPECT_EQ(dialog.memForm->toPlainText(), expected);
    EXPECT_TRUE(dialog.memForm->isReadOnly());
    // Shown first, because a dialog that was never shown would pass the last check without Cancel
    // doing anything.
    dialog.show();
    // Emptied so that text left from earlier cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();
    dialog.btnOk->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    // Ok copies the code and keeps the dialog open; Cancel closes it.
    EXPECT_TRUE(dialog.isVisible());
    dialog.btnCancel->click();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
