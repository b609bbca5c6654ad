// The dialog that adds a directory to the list or changes one.
#pragma once

#include "FRecordDialog.h"
#include "UGeneral.h"

class TfrmDirectory : public TRecordDialog {
    Q_OBJECT

  public:
    TfrmDirectory(TDDirectories& Directories, const TSkinMessage& Msg, QWidget* Parent = nullptr);

    void FormCreate();
    void AddDirectory();
    void UpdateDirectory();
    void LoadDirectory();

    QLineEdit* edtTitle = nullptr;
    QLineEdit* edtURL = nullptr;
    QLineEdit* edtCategory = nullptr;
    QLineEdit* edtType = nullptr;
    QLineEdit* edtPageRank = nullptr;
    QLineEdit* edtAlexaRank = nullptr;

  public slots:
    void bsSkinButton1Click();

  private:
    void StoreInto(TDDirectory& Directory) const;

    TDDirectories& FDirectories;
};
