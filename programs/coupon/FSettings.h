// The settings dialog: the site address and the MySQL connection of the
// coupon scripts. OK writes the scripts' settings file "coupsettings.php".
#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;
class TfrmMain;
struct TCouponSettings;

// The lines of "coupsettings.php": each value in a PHP string that gives it
// back exactly as typed.
QStringList ServerSettingsLines(const TCouponSettings& Settings);
// A value as a double-quoted PHP string literal.
QString PhpString(const QString& Value);

class TfrmSettings : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmSettings(TfrmMain& Main);

    QLineEdit* edtSite = nullptr;
    QLineEdit* edtHostname = nullptr;
    QLineEdit* edtDatabase = nullptr;
    QLineEdit* edtUsername = nullptr;
    QLineEdit* edtPassword = nullptr;
    QLineEdit* edtInvalid = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // False, with a message, when a value holds a line break or the file cannot be written.
    bool SaveServerSettings();

  public slots:
    void btnOkClick();
    void btnCancelClick();

  private:
    QLineEdit* AddEdit(const QString& Name, const QString& Label, const QString& Value);
    TCouponSettings EditedSettings() const;

    TfrmMain& FMain;
};
