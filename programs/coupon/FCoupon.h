// The coupon dialog: collects one coupon for an add or an edit and sends it
// through the main form; it closes with OK only when the server took it.
#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TfrmMain;
struct TCouponFields;

// N + 1 random letters from "A" to "Y"; the empty text for a negative N.
QString RandomCode(int N);

class TfrmCoupon : public QDialog {
    Q_OBJECT

  public:
    // Draws of "Generate" before it gives up on finding a free code.
    static constexpr int MaxCodeTries = 100;

    explicit TfrmCoupon(TfrmMain& Main);

    // Edit mode with the fetched record; False (and nothing shown) when the
    // record lacks a field or holds no readable days or date.
    bool ShowCoupon(const QString& Record);
    bool EditMode() const;
    // The values as the script expects them.
    TCouponFields CollectFields() const;

    QString CouponID;
    QLineEdit* edtCouponName = nullptr;
    QLineEdit* edtCouponCode = nullptr;
    QPushButton* btnGenCode = nullptr;
    QCheckBox* chkEpired = nullptr;
    QRadioButton* rbtOneUse = nullptr;
    QRadioButton* rbtByDays = nullptr;
    QSpinBox* edtDays = nullptr;
    QRadioButton* rbtByDate = nullptr;
    QDateEdit* edtDate = nullptr;
    QLineEdit* edtURL = nullptr;
    QPushButton* bsSkinButton2 = nullptr;
    QPlainTextEdit* memComments = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QLabel* lblStatus = nullptr; // says which request is running

  public slots:
    void btnOkClick();
    void btnCancelClick();
    void btnGenCodeClick();

  private:
    QWidget* BuildGeneral();
    QWidget* BuildExpiration();
    QWidget* BuildRedirect();
    QString SelectedExpiryType() const;
    void SelectExpiryType(const QString& Type);
    void Warn(const QString& Text);
    // The result of AddCoupon or EditCoupon, with the request shown running.
    int SendCoupon(const TCouponFields& Fields);
    // A code the server calls free, or the empty text.
    QString FreeCode();

    TfrmMain& FMain;
    QButtonGroup* FExpiryGroup = nullptr;
    bool FClosed = false; // closed while a request ran: its outcome is not shown
};
