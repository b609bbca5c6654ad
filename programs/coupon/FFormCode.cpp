/*
 * Builds the visitor form as one line of HTML from the site address and script name, and shows it
 * read-only so that it can be copied.
 */
#include "FFormCode.h"

#include "FMain.h"
#include "UWidgets.h"
#include "platform/Memo.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

QString VisitorFormCode(const QString& SiteURL, const QString& ActionsScript) {
    return "<FORM METHOD=\"POST\" ACTION=\"" + SiteURL + "/" + ActionsScript +
           "\"><p>Enter the coupon code <input type=\"text\" name=\"coupcode\" size=\"15\" >"
           "<input name=\"action\" type=\"hidden\" id=\"action\" value=\"7\" /></p><p><input "
           "type=\"submit\" value=\"Submit\" name=\"send\"></FORM>";
}

TfrmFormCode::TfrmFormCode(TfrmMain& Main) : QDialog(&Main) {
    setObjectName("frmFormCode");
    setWindowTitle("Form HTML Code");
    auto* page = new QVBoxLayout(this);
    page->addWidget(
        new QLabel("Please copy and paste this HTML code into your sales or order page."));
    // Filled once, from the settings as they stand when the dialog opens; bsSkinButton7Click can
    // change them later, but each opening builds a new dialog.
    memForm = new TMemo(VisitorFormCode(Main.SiteURL, Main.ActionsScript));
    memForm->setObjectName("memForm");
    memForm->setReadOnly(true);
    memForm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page->addWidget(memForm, 1);
    page->addLayout(DialogButtonRow(btnOk, "Copy", btnCancel, "Close"));
    connect(btnOk, &QPushButton::clicked, this, &TfrmFormCode::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmFormCode::btnCancelClick);
    resize(520, 260);
}

void TfrmFormCode::btnOkClick() {
    // Takes the whole text, whatever part of it is selected, and leaves the dialog open, so only
    // Close or the window's own closing ends it.
    QGuiApplication::clipboard()->setText(memForm->toPlainText());
}

void TfrmFormCode::btnCancelClick() {
    reject();
}
