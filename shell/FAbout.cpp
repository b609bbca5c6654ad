#include "FAbout.h"

#include "BrandSettings.h"
#include "FShell.h"
#include "platform/Memo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAbout* frmAbout = nullptr;

namespace {
QLabel* MakeLabel(QWidget* Parent, const QString& Name) {
    auto* label = new QLabel(Parent);
    label->setObjectName(Name);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

TfrmAbout::TfrmAbout(QWidget* Parent) : QDialog(Parent) {
    setObjectName("frmAbout");
    setWindowTitle("About...");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    lblProductName = MakeLabel(this, "lblProductName");
    QFont bold = lblProductName->font();
    bold.setBold(true);
    lblProductName->setFont(bold);
    lblProductVersion = MakeLabel(this, "lblProductVersion");
    lblCopyright1 = MakeLabel(this, "lblCopyright1");
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QVBoxLayout(panel);
    memAbout = new TMemo(panel);
    memAbout->setObjectName("memAbout");
    memAbout->setReadOnly(true);
    memAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    panelLayout->addWidget(memAbout);
    editAbout = new QPushButton("Ok", this);
    editAbout->setObjectName("editAbout");
    editAbout->setDefault(true);
    connect(editAbout, &QPushButton::clicked, this, &TfrmAbout::editAboutClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(editAbout);
    layout->addWidget(lblProductName);
    layout->addWidget(lblProductVersion);
    layout->addWidget(lblCopyright1);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    setFixedSize(420, 320);
    FormCreate();
}

void TfrmAbout::FormCreate() {
    setWindowTitle("About " + BrandSettings.ApplicationName + "...");
    lblProductName->setText(BrandSettings.ApplicationName);
    lblProductVersion->setText("Product Version: " + (frmMain ? frmMain->AppVersion : QString()));
    QString owner = (BrandSettings.CopyrightYears + " " + BrandSettings.CopyrightCompany).trimmed();
    lblCopyright1->setText(owner.isEmpty() ? QString() : "Copyright (c) " + owner);
    memAbout->setPlainText(BrandSettings.AboutText);
}

void TfrmAbout::editAboutClick() {
    accept();
}
