// The form-code dialog: the one-line HTML form through which visitors enter a
// coupon code on the user's sales or order page.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;
class TfrmMain;

// The visitor form that posts a code to the request address.
QString VisitorFormCode(const QString& SiteURL, const QString& ActionsScript);

class TfrmFormCode : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmFormCode(TfrmMain& Main);

    QPlainTextEdit* memForm = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

  public slots:
    void btnOkClick();
    void btnCancelClick();
};
