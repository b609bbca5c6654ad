/*
 * Edits the site and database settings and writes them as the PHP file for the site. Ok passes the
 * edited values through a row of checks, writes coupsettings.php and only then hands them to the
 * main form. Storing them in settings.dat is left to the main form once the dialog has closed.
 */
#include "FSettings.h"

#include "FMain.h"
#include "UWidgets.h"
#include "platform/MessageDialog.h"
#include "platform/ProtectedStorage.h"
#include "platform/TextFile.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The values typed in the dialog, which the line break and character checks go over. ActionKey is
// not typed and so is not among them; SiteURL is checked although ServerSettingsLines does not
// write it.
QStringList ServerValues(const TCouponSettings& Settings) {
    return {Settings.SiteURL, Settings.DbHost,     Settings.DbName,
            Settings.DbUser,  Settings.DbPassword, Settings.InvalidPage};
}

bool HoldsLineBreak(const TCouponSettings& Settings) {
    for (const QString& value : ServerValues(Settings))
        if (value.contains(u'\r') || value.contains(u'\n'))
            return true;
    return false;
}

} // namespace

QString PhpString(const QString& Value) {
    QString escaped = Value;
    // The backslash must go first, or it would double those added for the other two. The text a"$b
    // becomes "a\"\$b"; with the quote handled first, \" would turn into \\" and end the PHP
    // string early. The escaped $ keeps PHP from putting in a variable.
    escaped.replace("\\", "\\\\").replace("\"", "\\\"").replace("$", "\\$");
    return '"' + escaped + '"';
}

QStringList ServerSettingsLines(const TCouponSettings& Settings) {
    return {"<?php",
            "  $hostname=" + PhpString(Settings.DbHost) + ";",
            "  $database=" + PhpString(Settings.DbName) + ";",
            "  $username=" + PhpString(Settings.DbUser) + ";",
            "  $password=" + PhpString(Settings.DbPassword) + ";",
            "  $invalidpage=" + PhpString(Settings.InvalidPage) + ";",
            "  $actionkey=" + PhpString(Settings.ActionKey) + ";",
            "?>"};
}

TfrmSettings::TfrmSettings(TfrmMain& Main) : QDialog(&Main), FMain(Main) {
    setObjectName("frmSettings");
    setWindowTitle("Settings");
    auto* page = new QVBoxLayout(this);
    // Must be the first item of the page, because AddEdit finds the form layout at index 0.
    page->addLayout(new QFormLayout);
    edtSite = AddEdit("edtSite", "Site URL:", Main.SiteURL);
    edtHostname = AddEdit("edtHostname", "MYSQL Host:", Main.DbHost);
    edtDatabase = AddEdit("edtDatabase", "Coupons Database:", Main.DbName);
    edtUsername = AddEdit("edtUsername", "Database User:", Main.DbUser);
    edtPassword = AddEdit("edtPassword", "User Password:", Main.DbPassword);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtInvalid = AddEdit("edtInvalid", "Invalid Page:", Main.InvalidPage);
    page->addLayout(DialogButtonRow(btnOk, "Ok", btnCancel, "Cancel"));
    connect(btnOk, &QPushButton::clicked, this, &TfrmSettings::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSettings::btnCancelClick);
    resize(480, sizeHint().height());
}

QLineEdit* TfrmSettings::AddEdit(const QString& Name, const QString& Label, const QString& Value) {
    auto* edit = new QLineEdit(Value);
    edit->setObjectName(Name);
    static_cast<QFormLayout*>(layout()->itemAt(0)->layout())->addRow(Label, edit);
    return edit;
}

TCouponSettings TfrmSettings::EditedSettings() const {
    // Starts from a full copy, so that fields without an edit box, such as ActionKey and
    // ActionsScript, keep their values.
    TCouponSettings edited = FMain.Settings;
    edited.SiteURL = edtSite->text();
    edited.DbHost = edtHostname->text();
    edited.DbName = edtDatabase->text();
    edited.DbUser = edtUsername->text();
    edited.DbPassword = edtPassword->text();
    edited.InvalidPage = edtInvalid->text();
    return edited;
}

bool TfrmSettings::SaveServerSettings() {
    // Works on a copy: each failed check returns with the main form's settings untouched and the
    // dialog still open.
    TCouponSettings edited = EditedSettings();
    // The server file is never written from a secret that could not be read.
    if (FMain.DbPasswordUnreadable && edited.DbPassword.isEmpty()) {
        FMain.msgMain->MessageDlg(UnreadableSecretsMessage({TfrmMain::DbPasswordName()}), mtWarning,
                                  mbOK);
        return false;
    }
    // A readable key is kept, so the file already on the site goes on matching; only an unreadable
    // one is replaced, and the new file must then be uploaded.
    if (FMain.ActionKeyUnreadable)
        edited.ActionKey = NewActionKey();
    // A line break would end the PHP line in the middle of a value.
    if (HoldsLineBreak(edited)) {
        FMain.msgMain->MessageDlg("The settings cannot hold line breaks.", mtWarning, mbOK);
        return false;
    }
    const QString lacking = CharacterOutsideCodePage(ServerValues(edited));
    if (!lacking.isEmpty()) {
        FMain.msgMain->MessageDlg("The settings cannot hold the character \"" + lacking + "\".",
                                  mtWarning, mbOK);
        return false;
    }
    // The script sends visitors only to such an address; without one it shows a page of its own.
    if (!edited.InvalidPage.isEmpty() && !IsWebPageAddress(edited.InvalidPage)) {
        FMain.msgMain->MessageDlg(
            "Please provide an Invalid Page address starting with http:// or https://.", mtWarning,
            mbOK);
        edtInvalid->setFocus();
        return false;
    }
    // Comes before the main form takes the values, so a failed write leaves the program on its old
    // settings.
    if (!WriteTextLines(FMain.AppPath + "coupsettings.php", ServerSettingsLines(edited))) {
        FMain.msgMain->MessageDlg("The file coupsettings.php could not be written in the "
                                  "program folder.",
                                  mtWarning, mbOK);
        return false;
    }
    FMain.Settings = edited;
    // Both secrets are usable by now: an empty password was turned away above if the stored one
    // was unreadable, and an unreadable key was replaced.
    FMain.DbPasswordUnreadable = FMain.ActionKeyUnreadable = false;
    return true;
}

void TfrmSettings::btnOkClick() {
    if (SaveServerSettings())
        accept();
}

void TfrmSettings::btnCancelClick() {
    reject();
}
