#include "FDirectory.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDirectory::TfrmDirectory(TDDirectories& Directories, const TSkinMessage& Msg, QWidget* Parent)
    : TRecordDialog("Add Directory", Msg, Parent), FDirectories(Directories) {
    setObjectName("frmDirectory");
    edtTitle = AddEdit(Body(), "Title:", "edtTitle");
    edtURL = AddEdit(Body(), "URL:", "edtURL");
    edtCategory = AddEdit(Body(), "Category", "edtCategory");
    edtType = AddEdit(Body(), "Type:", "edtType");
    edtPageRank = AddEdit(Body(), "Page Rank:", "edtPageRank");
    edtAlexaRank = AddEdit(Body(), "Alexa Rank:", "edtAlexaRank");
    AddButtons(edtTitle);
    resize(360, sizeHint().height());
    connect(bsSkinButton1, &QPushButton::clicked, this, &TfrmDirectory::bsSkinButton1Click);
    FormCreate();
}

void TfrmDirectory::FormCreate() {
    EditIndex = -1;
}

void TfrmDirectory::bsSkinButton1Click() {
    const QString name = edtTitle->text();
    if (!InputAccepted(name, FDirectories.IndexOf(RecordKey(name)) >= 0,
                       "Please specify a directory name!",
                       "This directory name already exists. Please specify a new name.",
                       {name, edtURL->text(), edtCategory->text(), edtType->text(),
                        edtPageRank->text(), edtAlexaRank->text()},
                       {}))
        return;
    if (EditIndex < 0)
        AddDirectory();
    else
        UpdateDirectory();
    accept();
}

void TfrmDirectory::StoreInto(TDDirectory& Directory) const {
    Directory.Title = edtTitle->text();
    Directory.URL = edtURL->text();
    Directory.Category = edtCategory->text();
    Directory.DirType = edtType->text();
    Directory.PageRank = edtPageRank->text();
    Directory.AlexaRank = edtAlexaRank->text();
}

void TfrmDirectory::AddDirectory() {
    auto directory = std::make_unique<TDDirectory>();
    StoreInto(*directory);
    FDirectories.AddObject(RecordKey(edtTitle->text()), std::move(directory));
}

void TfrmDirectory::UpdateDirectory() {
    StoreInto(*FDirectories.Objects(EditIndex));
    FDirectories.SetString(EditIndex, RecordKey(edtTitle->text()));
}

void TfrmDirectory::LoadDirectory() {
    const TDDirectory& directory = *FDirectories.Objects(EditIndex);
    edtTitle->setText(directory.Title);
    edtURL->setText(directory.URL);
    edtCategory->setText(directory.Category);
    edtType->setText(directory.DirType);
    edtPageRank->setText(directory.PageRank);
    edtAlexaRank->setText(directory.AlexaRank);
}
