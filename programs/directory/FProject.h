// The dialog that adds a project or changes one.
#pragma once

#include "FRecordDialog.h"
#include "UGeneral.h"

#include <utility>
#include <vector>

class QPlainTextEdit;
class QTabWidget;

class TfrmProject : public TRecordDialog {
    Q_OBJECT

  public:
    TfrmProject(TDProjects& Projects, const TSkinMessage& Msg, QWidget* Parent = nullptr);

    void FormCreate();
    void AddProject();
    void UpdateProject();
    void LoadProject();

    QLineEdit* edtProjName = nullptr;
    QTabWidget* bsSkinPageControl1 = nullptr;
    QLineEdit* edtFirstName = nullptr;
    QLineEdit* edtLastName = nullptr;
    QLineEdit* edtEmail = nullptr;
    QLineEdit* edtUsername = nullptr;
    QLineEdit* edtPassword = nullptr;
    QLineEdit* edtAddress = nullptr;
    QLineEdit* edtCity = nullptr;
    QLineEdit* edtState = nullptr;
    QLineEdit* edtZip = nullptr;
    QLineEdit* edtMainURL = nullptr;
    QLineEdit* edtRecpURL = nullptr;
    QPlainTextEdit* memTitles = nullptr;
    QPlainTextEdit* memDescription = nullptr;
    QPlainTextEdit* memKeywords = nullptr;

  public slots:
    void bsSkinButton1Click();

  private:
    QWidget* BuildPersonalTab();
    QWidget* BuildWebsiteTab();
    QPlainTextEdit* AddMemo(QBoxLayout* Layout, const QString& Caption, const QString& Name);
    void StoreInto(TDProject& Project) const;
    void StorePassword(TDProject& Project) const;

    TDProjects& FProjects;
    // The one-line edits stored as typed (the password aside), with their fields.
    std::vector<std::pair<QLineEdit*, QString TDProject::*>> FPlainEdits;
    std::vector<std::pair<QPlainTextEdit*, QString TDProject::*>> FMemos;
    // The stored password did not decipher: the edit starts empty, and the
    // stored value stays until a new one is typed.
    bool FPasswordUnreadable = false;
};
