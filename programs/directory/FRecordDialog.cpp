#include "FRecordDialog.h"

#include "platform/MessageDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const UnstorableMessage =
    "The character ^ and line breaks in one-line fields cannot be stored. Please remove them.";

bool Blank(const QString& Text) {
    return Text.trimmed().isEmpty();
}
} // namespace

TRecordDialog::TRecordDialog(const QString& Caption, const TSkinMessage& Msg, QWidget* Parent)
    : QDialog(Parent), FMsg(Msg), FPage(new QVBoxLayout(this)), FBody(new QVBoxLayout) {
    setWindowTitle(Caption);
    setModal(true);
    FPage->addLayout(FBody, 1);
}

void TRecordDialog::AddButtons(QWidget* FirstControl) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bsSkinButton1 = new QPushButton("Ok", this);
    bsSkinButton1->setObjectName("bsSkinButton1");
    bsSkinButton1->setDefault(true);
    bsSkinButton2 = new QPushButton("Cancel", this);
    bsSkinButton2->setObjectName("bsSkinButton2");
    buttons->addWidget(bsSkinButton1);
    buttons->addWidget(bsSkinButton2);
    FPage->addLayout(buttons);
    connect(bsSkinButton2, &QPushButton::clicked, this, &QDialog::reject);
    FirstControl->setFocus();
}

QLineEdit* TRecordDialog::AddEdit(QBoxLayout* Layout, const QString& Caption, const QString& Name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(Name);
    Layout->addWidget(new QLabel(Caption, this));
    Layout->addWidget(edit);
    return edit;
}

bool TRecordDialog::InputAccepted(const QString& Name, bool NameIsKey, const QString& BlankMessage,
                                  const QString& TakenMessage, const QStringList& OneLineTexts,
                                  const QStringList& MemoTexts) const {
    if (Blank(Name)) {
        FMsg.MessageDlg(BlankMessage, mtWarning, mbOK);
        return false;
    }
    if (EditIndex < 0 && NameIsKey) {
        FMsg.MessageDlg(TakenMessage, mtWarning, mbOK);
        return false;
    }
    const auto unstorable = [](const QStringList& Texts, const QString& Banned) {
        return std::any_of(Texts.begin(), Texts.end(), [&](const QString& Text) {
            return std::any_of(Banned.begin(), Banned.end(),
                               [&](QChar c) { return Text.contains(c); });
        });
    };
    if (unstorable(OneLineTexts, "^\r\n") || unstorable(MemoTexts, "^")) {
        FMsg.MessageDlg(UnstorableMessage, mtWarning, mbOK);
        return false;
    }
    return true;
}
