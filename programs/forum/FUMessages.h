// The Load Message dialog: the saved messages, one row each, to load into the
// editor or delete.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class TfrmMain;

class TfrmFMessages : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmFMessages(TfrmMain& Main);

    QTreeWidget* lvwMsgs = nullptr;
    QLineEdit* edtSubject = nullptr;
    QPlainTextEdit* memBody = nullptr;
    QPushButton* btnLoad = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnCancel = nullptr;

  public slots:
    void lvwMsgsSelectItem();
    void btnLoadClick();
    void lvwMsgsDblClick();
    void btnDeleteClick();

  private:
    void FormCreate();
    int SelectedRow() const;

    TfrmMain& FMain;
};
