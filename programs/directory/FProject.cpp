#include "FProject.h"

#include "UUtils.h"
#include "platform/Memo.h"
#include "platform/MemoText.h"
#include "platform/MessageDialog.h"
#include "platform/ProtectedStorage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int ProjectNameLength = 15;
}

TfrmProject::TfrmProject(TDProjects& Projects, const TSkinMessage& Msg, QWidget* Parent)
    : TRecordDialog("Add Project", Msg, Parent), FProjects(Projects) {
    setObjectName("frmProject");
    edtProjName = AddEdit(Body(), "Project Name:", "edtProjName");
    edtProjName->setMaxLength(ProjectNameLength);
    bsSkinPageControl1 = new QTabWidget(this);
    bsSkinPageControl1->setObjectName("bsSkinPageControl1");
    bsSkinPageControl1->addTab(BuildPersonalTab(), "Personal Information");
    bsSkinPageControl1->addTab(BuildWebsiteTab(), "Website Information");
    Body()->addWidget(bsSkinPageControl1, 1);
    FPlainEdits = {{edtProjName, &TDProject::ProjName}, {edtFirstName, &TDProject::FirstName},
                   {edtLastName, &TDProject::LastName}, {edtEmail, &TDProject::Email},
                   {edtUsername, &TDProject::Username}, {edtAddress, &TDProject::Address},
                   {edtCity, &TDProject::City},         {edtState, &TDProject::State},
                   {edtZip, &TDProject::Zip},           {edtMainURL, &TDProject::MainURL},
                   {edtRecpURL, &TDProject::RecpURL}};
    FMemos = {{memTitles, &TDProject::Titles},
              {memKeywords, &TDProject::Keywords},
              {memDescription, &TDProject::Description}};
    AddButtons(edtProjName);
    resize(520, 560);
    connect(bsSkinButton1, &QPushButton::clicked, this, &TfrmProject::bsSkinButton1Click);
    FormCreate();
}

QWidget* TfrmProject::BuildPersonalTab() {
    auto* tab = new QWidget(this);
    auto* column = new QVBoxLayout(tab);
    edtFirstName = AddEdit(column, "First Name:", "edtFirstName");
    edtLastName = AddEdit(column, "Last Name:", "edtLastName");
    edtEmail = AddEdit(column, "Email:", "edtEmail");
    edtUsername = AddEdit(column, "Username:", "edtUsername");
    edtPassword = AddEdit(column, "Password:", "edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    edtAddress = AddEdit(column, "Address:", "edtAddress");
    edtCity = AddEdit(column, "City:", "edtCity");
    edtState = AddEdit(column, "State/Province:", "edtState");
    edtZip = AddEdit(column, "Zip/Postal Code:", "edtZip");
    column->addStretch();
    return tab;
}

QWidget* TfrmProject::BuildWebsiteTab() {
    auto* tab = new QWidget(this);
    auto* column = new QVBoxLayout(tab);
    edtMainURL = AddEdit(column, "URL:", "edtMainURL");
    edtRecpURL = AddEdit(column, "Reciprocal URL:", "edtRecpURL");
    memTitles = AddMemo(
        column, "Specify the titles, one per line. It will be posted in this order:", "memTitles");
    memDescription =
        AddMemo(column, "Specify the descriptions, one per line. It will be posted in this order:",
                "memDescription");
    memKeywords = AddMemo(
        column,
        "Specify the keywords, one set per line. It will be posted in this order:", "memKeywords");
    return tab;
}

QPlainTextEdit* TfrmProject::AddMemo(QBoxLayout* Layout, const QString& Caption,
                                     const QString& Name) {
    auto* memo = new TMemo(this);
    memo->setObjectName(Name);
    // One entry per line: Tab moves on, as in every other memo, and types nothing.
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Layout->addWidget(new QLabel(Caption, this));
    Layout->addWidget(memo, 1);
    return memo;
}

void TfrmProject::FormCreate() {
    EditIndex = -1;
    bsSkinPageControl1->setCurrentIndex(0);
}

void TfrmProject::bsSkinButton1Click() {
    const QString name = edtProjName->text();
    // The password is left out: it is stored enciphered, whatever it holds.
    QStringList oneLine, memos;
    for (const auto& [edit, field] : FPlainEdits)
        oneLine << edit->text();
    for (const auto& [memo, field] : FMemos)
        memos << memo->toPlainText();
    if (!InputAccepted(
            name, FProjects.IndexOf(RecordKey(name)) >= 0, "Please specify a project name!",
            "This project name already exists. Please specify a new name.", oneLine, memos))
        return;
    if (EditIndex < 0)
        AddProject();
    else
        UpdateProject();
    accept();
}

void TfrmProject::StoreInto(TDProject& Project) const {
    for (const auto& [edit, field] : FPlainEdits)
        Project.*field = edit->text();
    StorePassword(Project);
    for (const auto& [memo, field] : FMemos)
        Project.*field = EncodeLineBreaks(MemoText(memo));
}

void TfrmProject::StorePassword(TDProject& Project) const {
    const QString typed = edtPassword->text();
    if (FPasswordUnreadable && typed.isEmpty())
        return;
    if (const std::optional<QString> sealed = ProtectSecret(typed)) {
        Project.Password = *sealed;
        Project.UnkeptPassword.reset();
    } else {
        Project.UnkeptPassword = typed;
    }
}

void TfrmProject::AddProject() {
    auto project = std::make_unique<TDProject>();
    StoreInto(*project);
    FProjects.AddObject(RecordKey(edtProjName->text()), std::move(project));
}

void TfrmProject::UpdateProject() {
    StoreInto(*FProjects.Objects(EditIndex));
    FProjects.SetString(EditIndex, RecordKey(edtProjName->text()));
}

void TfrmProject::LoadProject() {
    const TDProject& project = *FProjects.Objects(EditIndex);
    // A longer name from the file is shown whole, not cut short and renamed by Ok.
    edtProjName->setMaxLength(std::max<int>(ProjectNameLength, project.ProjName.size()));
    for (const auto& [edit, field] : FPlainEdits)
        edit->setText(project.*field);
    const std::optional<QString> password =
        project.UnkeptPassword ? project.UnkeptPassword : UnprotectSecret(project.Password);
    FPasswordUnreadable = !password;
    edtPassword->setText(password.value_or(QString()));
    if (FPasswordUnreadable)
        FMsg.MessageDlg(UnreadableSecretsMessage({ProjectPasswordName(project.ProjName)}),
                        mtWarning, mbOK);
    for (const auto& [memo, field] : FMemos)
        SetMemoText(memo, QString(project.*field).replace("$$", "\r\n"));
}
