/*
 * Fetches the recorded coupon uses while the dialog is built and lists those that pass a code
 * filter and a day filter. LoadTraces sends the request, ReadTraces turns the reply into Traces,
 * and ParseTraces adds new codes to the code box. Nothing is listed until Show is pressed:
 * ShowTraces then hands the indexes of the uses that pass to TTraceRows, which looks them up in
 * the dialog's own Traces. Uses may therefore be appended, but not removed or sorted without a new
 * SetRows.
 */
#include "FStatistics.h"

#include "FMain.h"
#include "UUtils.h"
#include "UWidgets.h"
#include "platform/ListGrid.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

namespace {

// Reads Length decimal digits from position From. Each position is checked, so a text that is too
// short, a sign or a blank throws instead of giving a wrong number. In "2008-07-09", From 5 and
// Length 2 read 0, then 0 * 10 + 7 = 7.
int DatePart(const QString& S, qsizetype From, qsizetype Length) {
    int value = 0;
    for (qsizetype i = From; i < From + Length; ++i) {
        if (i >= S.size() || S[i] < u'0' || S[i] > u'9')
            throw EConvertError("'" + S.toStdString() + "' is not a valid date and time");
        value = value * 10 + (S[i].unicode() - u'0');
    }
    return value;
}

} // namespace

// DatePart vouches for digits only, so the date and the time are validated as a whole after it:
// "2008-02-30 10:00:00" has good digits and still throws, as there is no such day. The separators
// between the parts are not looked at.
QDateTime ParseSqlDateTime(const QString& S) {
    const QDate date(DatePart(S, 0, 4), DatePart(S, 5, 2), DatePart(S, 8, 2));
    const QTime time(DatePart(S, 11, 2), DatePart(S, 14, 2), DatePart(S, 17, 2));
    if (!date.isValid() || !time.isValid())
        throw EConvertError("'" + S.toStdString() + "' is not a valid date and time");
    // A wall-clock time as the server wrote it: no zone, so no zone look-up per use.
    return QDateTime(date, time, Qt::UTC);
}

bool ReadTraces(const QString& Reply, QList<TTrace>& Traces) {
    for (const QStringList& record : ReadQuotedRecordList(Reply)) {
        if (record.size() < 4)
            return false;
        // ParseSqlDateTime throws before the use is appended, so a bad record leaves no
        // half-filled entry in Traces.
        try {
            Traces << TTrace{.UsedAt = ParseSqlDateTime(record[2]),
                             .CouponCode = record[1],
                             .ClientIP = QString(record[3]).remove(u'"')};
        } catch (const EConvertError&) {
            return false;
        }
    }
    return true;
}

TUsedAtFormat::TUsedAtFormat() {
    // The long time format without the time zone, as the statistics show no zone.
    FTimeFormat = FLocale.timeFormat(QLocale::LongFormat).remove(u't').trimmed();
}

QString TUsedAtFormat::Text(const QDateTime& UsedAt) {
    const QDate day = UsedAt.date();
    auto found = FDays.constFind(day);
    if (found == FDays.constEnd())
        found = FDays.insert(day, FLocale.toString(day, QLocale::ShortFormat));
    if (UsedAt.time() == QTime(0, 0))
        return *found;
    return *found + " " + FLocale.toString(UsedAt.time(), FTimeFormat);
}

QString UsedAtText(const QDateTime& UsedAt) {
    return TUsedAtFormat().Text(UsedAt);
}

// Keeps a reference, not a copy: Traces must stay alive while the model is used, and uses appended
// to it show up only after SetRows names their indexes.
TTraceRows::TTraceRows(const QList<TTrace>& Traces, QObject* Parent)
    : QAbstractTableModel(Parent), FTraces(Traces) {}

// FTicked holds row numbers, which mean other uses once the rows change, so the ticks go with the
// old rows. The reset calls have to enclose both changes, as they make the view drop its own
// indexes and selection.
void TTraceRows::SetRows(QList<qsizetype> Rows) {
    beginResetModel();
    FRows = std::move(Rows);
    FTicked.clear();
    endResetModel();
}

// A valid parent is a row of this flat table and has no children; without the 0 a tree view would
// find the whole list again below each row.
int TTraceRows::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : int(FRows.size());
}

int TTraceRows::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : 3;
}

QVariant TTraceRows::data(const QModelIndex& Index, int Role) const {
    const TTrace& trace = FTraces[FRows[Index.row()]];
    if (Role == Qt::CheckStateRole && Index.column() == 0)
        return FTicked.contains(Index.row()) ? Qt::Checked : Qt::Unchecked;
    if (Role != Qt::DisplayRole)
        return {};
    switch (Index.column()) {
    case 0:
        return trace.CouponCode;
    case 1:
        return FFormat.Text(trace.UsedAt);
    default:
        return trace.ClientIP;
    }
}

bool TTraceRows::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    if (Role != Qt::CheckStateRole || Index.column() != 0)
        return false;
    if (Value.toInt() == Qt::Checked)
        FTicked.insert(Index.row());
    else
        FTicked.remove(Index.row());
    emit dataChanged(Index, Index, {Role});
    return true;
}

// Only the first column can be ticked, to match data and setData, which keep a tick for that
// column alone.
Qt::ItemFlags TTraceRows::flags(const QModelIndex& Index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(Index);
    return Index.column() == 0 ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant TTraceRows::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    static const QStringList captions{"Coupon Code", "Date Used", "Computer IP"};
    if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole && Section < captions.size())
        return captions[Section];
    return {};
}

TfrmStats::TfrmStats(TfrmMain& Main) : QDialog(&Main), FMain(Main) {
    setObjectName("frmStats");
    setWindowTitle("Statistics");
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    auto* page = new QGridLayout(this);
    auto* filters = new QVBoxLayout;
    filters->addWidget(BuildCodeGroup());
    filters->addWidget(BuildDateGroup());
    btnShow = Named(new QPushButton("Show"), "btnShow");
    filters->addWidget(btnShow);
    filters->addStretch(1);
    page->addLayout(filters, 0, 0);
    lvwItems = Named(new QTreeView, "lvwItems");
    lvwItems->setRootIsDecorated(false);
    // Lets the view measure one row instead of all, which matters with many thousand uses.
    lvwItems->setUniformRowHeights(true);
    lvwItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    ShowGridLines(lvwItems);
    Rows = new TTraceRows(Traces, this);
    lvwItems->setModel(Rows);
    lvwItems->setColumnWidth(0, 132);
    lvwItems->setColumnWidth(1, 150);
    lvwItems->setColumnWidth(2, 150);
    page->addWidget(lvwItems, 0, 1);
    btnOk = Named(new QPushButton("Close"), "btnOk");
    page->addWidget(btnOk, 1, 1, Qt::AlignRight);
    page->setColumnStretch(1, 1);
    // Connected after the fields have their first values, so setting them up cannot move a radio
    // button away from "All".
    connect(btnShow, &QPushButton::clicked, this, &TfrmStats::btnShowClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmStats::btnOkClick);
    connect(cbxCodes, &QComboBox::activated, this, &TfrmStats::cbxCodesClick);
    connect(edtCode, &QLineEdit::textChanged, this, &TfrmStats::edtCodeChange);
    connect(edtDateFixed, &QDateEdit::dateChanged, this, &TfrmStats::edtDateFixedChange);
    connect(edtDateIni, &QDateEdit::dateChanged, this, &TfrmStats::edtDateIniChange);
    connect(edtDateEnd, &QDateEdit::dateChanged, this, &TfrmStats::edtDateEndChange);
    resize(760, 420);
    // Comes last, as it waits for the reply and then fills cbxCodes and resets Rows, which must
    // exist by now.
    FormCreate();
}

QWidget* TfrmStats::BuildCodeGroup() {
    auto* group = new QGroupBox("By Code");
    auto* grid = new QGridLayout(group);
    rbtCodeSel = Named(new QRadioButton, "rbtCodeSel");
    cbxCodes = Named(new QComboBox, "cbxCodes");
    rbtCodeType = Named(new QRadioButton, "rbtCodeType");
    edtCode = Named(new QLineEdit, "edtCode");
    rbtCodeAll = Named(new QRadioButton("All"), "rbtCodeAll");
    rbtCodeAll->setChecked(true);
    auto* buttons = new QButtonGroup(group);
    for (QRadioButton* button : {rbtCodeSel, rbtCodeType, rbtCodeAll})
        buttons->addButton(button);
    grid->addWidget(rbtCodeSel, 0, 0);
    grid->addWidget(cbxCodes, 0, 1);
    grid->addWidget(rbtCodeType, 1, 0);
    grid->addWidget(edtCode, 1, 1);
    grid->addWidget(rbtCodeAll, 2, 0, 1, 2);
    return group;
}

QWidget* TfrmStats::BuildDateGroup() {
    auto* group = new QGroupBox("By Date");
    auto* grid = new QGridLayout(group);
    rbtDateSel = Named(new QRadioButton, "rbtDateSel");
    edtDateFixed = NewDateField("edtDateFixed");
    rbtDateRange = Named(new QRadioButton("Range"), "rbtDateRange");
    edtDateIni = NewDateField("edtDateIni");
    edtDateEnd = NewDateField("edtDateEnd");
    rbtDateAll = Named(new QRadioButton("All"), "rbtDateAll");
    rbtDateAll->setChecked(true);
    auto* buttons = new QButtonGroup(group);
    for (QRadioButton* button : {rbtDateSel, rbtDateRange, rbtDateAll})
        buttons->addButton(button);
    grid->addWidget(rbtDateSel, 0, 0);
    grid->addWidget(edtDateFixed, 0, 1, 1, 2);
    grid->addWidget(rbtDateRange, 1, 0, 1, 3);
    grid->addWidget(new QLabel("From:"), 2, 1);
    grid->addWidget(edtDateIni, 2, 2);
    grid->addWidget(new QLabel("To:"), 3, 1);
    grid->addWidget(edtDateEnd, 3, 2);
    grid->addWidget(rbtDateAll, 4, 0, 1, 3);
    return group;
}

void TfrmStats::FormCreate() {
    LoadTraces();
}

bool TfrmStats::LoadTraces() {
    const QString reply = FMain.Actions.Send(caListTraces);
    // A failed request gives "BAD", which holds no "OK", so ParseTraces is not called and Traces
    // stays as it was.
    return reply.contains("OK") && ParseTraces(reply);
}

bool TfrmStats::ParseTraces(const QString& Reply) {
    // The list is emptied before Traces changes, so the view holds no rows of the earlier list
    // while uses are added.
    Rows->SetRows({});
    const qsizetype before = Traces.size();
    const bool whole = ReadTraces(Reply, Traces);
    QStringList codes;
    for (qsizetype i = before; i < Traces.size(); ++i) {
        const QString& code = Traces[i].CouponCode;
        // Codes that differ in letter case only are listed once, as they came first.
        if (!FListedCodes.contains(code.toCaseFolded())) {
            FListedCodes.insert(code.toCaseFolded());
            codes << code;
        }
    }
    cbxCodes->addItems(codes);
    // Adding to an empty box selects its first code; -1 undoes that, so no code counts as chosen
    // until the user picks one.
    cbxCodes->setCurrentIndex(-1);
    return whole;
}

// Both filters must agree. With the box filter checked and no code chosen, no use passes. The time
// of day is left out, so both ends of a range count in full: from 2008-07-01 to 2008-07-09 keeps a
// use at 23:59 on the 9th, while a start after the end keeps none.
bool TfrmStats::Passes(const TTrace& Trace) const {
    if (rbtCodeSel->isChecked() &&
        (cbxCodes->currentIndex() < 0 || Trace.CouponCode != cbxCodes->currentText()))
        return false;
    if (rbtCodeType->isChecked() && Trace.CouponCode != edtCode->text())
        return false;
    const QDate day = Trace.UsedAt.date();
    if (rbtDateSel->isChecked() && day != edtDateFixed->date())
        return false;
    return !rbtDateRange->isChecked() || (day >= edtDateIni->date() && day <= edtDateEnd->date());
}

void TfrmStats::ShowTraces() {
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < Traces.size(); ++i)
        if (Passes(Traces[i]))
            kept << i;
    Rows->SetRows(std::move(kept));
}

void TfrmStats::btnShowClick() {
    ShowTraces();
}

void TfrmStats::btnOkClick() {
    accept();
}

// QComboBox::activated comes from a user's pick only, so filling the box in ParseTraces does not
// switch the filter.
void TfrmStats::cbxCodesClick() {
    rbtCodeSel->setChecked(true);
}

void TfrmStats::edtCodeChange() {
    rbtCodeType->setChecked(true);
}

void TfrmStats::edtDateFixedChange() {
    rbtDateSel->setChecked(true);
}

void TfrmStats::edtDateIniChange() {
    rbtDateRange->setChecked(true);
}

void TfrmStats::edtDateEndChange() {
    rbtDateRange->setChecked(true);
}
