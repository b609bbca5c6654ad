// The statistics dialog: every recorded use of every coupon, fetched once when
// the dialog opens and listed through a code filter and a day filter.
#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;
class TfrmMain;

// One use of a coupon.
struct TTrace {
    QDateTime UsedAt; // the server's wall-clock time, kept without a time zone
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

// The same for a whole list: the formats are looked up once and each day's text made once.
class TUsedAtFormat {
  public:
    TUsedAtFormat();
    QString Text(const QDateTime& UsedAt);

  private:
    QLocale FLocale;
    QString FTimeFormat;
    QHash<QDate, QString> FDays;
};

// The rows of the statistics list: the uses that passed the filters, made into
// text only when the view shows them, so a list of many thousand uses fills at once.
class TTraceRows : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit TTraceRows(const QList<TTrace>& Traces, QObject* Parent = nullptr);

    void SetRows(QList<qsizetype> Rows);
    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;

  private:
    const QList<TTrace>& FTraces;
    QList<qsizetype> FRows; // indexes into FTraces
    QSet<int> FTicked;
    mutable TUsedAtFormat FFormat;
};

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
    QTreeView* lvwItems = nullptr;
    TTraceRows* Rows = nullptr;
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
