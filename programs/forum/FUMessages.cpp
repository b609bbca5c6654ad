#include "FUMessages.h"

#include "FMain.h"
#include "platform/Memo.h"
#include "platform/MemoText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPushButton* Button(const QString& Name, const QString& Caption) {
    auto* button = new QPushButton(Caption);
    button->setObjectName(Name);
    return button;
}

} // namespace

TfrmFMessages::TfrmFMessages(TfrmMain& Main) : QDialog(&Main), FMain(Main) {
    setObjectName("frmFMessages");
    setWindowTitle("Load Message");
    auto* page = new QVBoxLayout(this);
    page->addWidget(new QLabel("Select a message from following list:"));
    lvwMsgs = new QTreeWidget;
    lvwMsgs->setObjectName("lvwMsgs");
    lvwMsgs->setHeaderLabels({"Subject", "Message Body"});
    lvwMsgs->setRootIsDecorated(false);
    lvwMsgs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwMsgs->setColumnWidth(0, 200);
    page->addWidget(lvwMsgs, 1);

    auto* details = new QGroupBox("Message Details");
    auto* fields = new QVBoxLayout(details);
    auto* subjectRow = new QHBoxLayout;
    subjectRow->addWidget(new QLabel("Subject:"));
    edtSubject = new QLineEdit;
    edtSubject->setObjectName("edtSubject");
    edtSubject->setReadOnly(true);
    subjectRow->addWidget(edtSubject, 1);
    fields->addLayout(subjectRow);
    fields->addWidget(new QLabel("Message:"));
    memBody = new TMemo;
    memBody->setObjectName("memBody");
    memBody->setReadOnly(true);
    fields->addWidget(memBody);
    page->addWidget(details);

    auto* buttons = new QHBoxLayout;
    btnLoad = Button("btnLoad", "Load Message");
    btnDelete = Button("btnDelete", "Delete Message");
    btnCancel = Button("btnCancel", "Close");
    buttons->addStretch(1);
    buttons->addWidget(btnLoad);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnCancel);
    page->addLayout(buttons);
    resize(560, 480);
    move(Main.screen()->availableGeometry().center() - rect().center());

    connect(lvwMsgs, &QTreeWidget::itemSelectionChanged, this, &TfrmFMessages::lvwMsgsSelectItem);
    connect(lvwMsgs, &QTreeWidget::itemDoubleClicked, this, &TfrmFMessages::lvwMsgsDblClick);
    connect(btnLoad, &QPushButton::clicked, this, &TfrmFMessages::btnLoadClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmFMessages::btnDeleteClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

// Each row on one line, whatever line breaks its texts hold.
void TfrmFMessages::FormCreate() {
    static const QRegularExpression LineBreaks("\\r\\n|\\r|\\n");
    for (int i = 0; i < FMain.Messages->Count(); ++i) {
        const TFMessage& message = *FMain.Messages->Objects(i);
        lvwMsgs->addTopLevelItem(
            new QTreeWidgetItem({QString(message.Subject).replace(LineBreaks, " "),
                                 QString(message.Body).replace(LineBreaks, " ")}));
    }
}

int TfrmFMessages::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = lvwMsgs->selectedItems();
    return selected.isEmpty() ? -1 : lvwMsgs->indexOfTopLevelItem(selected.first());
}

void TfrmFMessages::lvwMsgsSelectItem() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    const TFMessage& message = *FMain.Messages->Objects(row);
    edtSubject->setText(message.Subject);
    SetMemoText(memBody, message.Body);
}

void TfrmFMessages::btnLoadClick() {
    FMain.edtSubject->setText(edtSubject->text());
    SetMemoText(FMain.memBody, MemoText(memBody));
    accept();
}

void TfrmFMessages::lvwMsgsDblClick() {
    btnLoadClick();
}

// The row that follows is not selected in the deleted one's place, so what
// Load Message takes is always what the preview shows.
void TfrmFMessages::btnDeleteClick() {
    const int row = SelectedRow();
    if (row >= 0) {
        const QSignalBlocker blocker(lvwMsgs);
        FMain.Messages->Delete(row);
        delete lvwMsgs->takeTopLevelItem(row);
        lvwMsgs->clearSelection();
        lvwMsgs->setCurrentItem(nullptr);
    }
    edtSubject->clear();
    memBody->clear();
    FMain.SaveMessages();
}
