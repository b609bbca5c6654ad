// The statistics dialog: every recorded use of every coupon, fetched once when
// the dialog opens and listed through a code filter and a day filter.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TfrmMain;

// One use of a coupon.
struct TTrace {
    QDateTime UsedAt;
    QString CouponCode;
    QString ClientIP;
};

// A time of use as the server writes it, "2008-07-09 14:05:30", read by fixed
// positions; throws EConvertError when a part is no number or no real date or time.
QDateTime ParseSqlDateTime(const QString& S);
// The uses of a list reply; False at the first record it cannot read, with the
// uses before it kept.
bool ReadTraces(const QString& Reply, QList<TTrace>& Traces);
// As the list shows it: the short date, then the long time unless it is midnight.
QString UsedAtText(const QDateTime& UsedAt);

class TfrmStats : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmStats(TfrmMain& Main);

    QList<TTrace> Traces;

    QRadioButton* rbtCodeSel = nullptr;
    QComboBox* cbxCodes = nullptr;
    QRadioButton* rbtCodeType = nullptr;
    QLineEdit* edtCode = nullptr;
    QRadioButton* rbtCodeAll = nullptr;
    QRadioButton* rbtDateSel = nullptr;
    QDateEdit* edtDateFixed = nullptr;
    QRadioButton* rbtDateRange = nullptr;
    QDateEdit* edtDateIni = nullptr;
    QDateEdit* edtDateEnd = nullptr;
    QRadioButton* rbtDateAll = nullptr;
    QPushButton* btnShow = nullptr;
    QTreeWidget* lvwItems = nullptr;
    QPushButton* btnOk = nullptr;

    bool LoadTraces();
    bool ParseTraces(const QString& Reply);
    void ShowTraces();

  public slots:
    void btnShowClick();
    void btnOkClick();
    void cbxCodesClick();
    void edtCodeChange();
    void edtDateFixedChange();
    void edtDateIniChange();
    void edtDateEndChange();

  private:
    void FormCreate();
    QWidget* BuildCodeGroup();
    QWidget* BuildDateGroup();
    bool Passes(const TTrace& Trace) const;

    TfrmMain& FMain;
    QSet<QString> FListedCodes; // case-folded
};
