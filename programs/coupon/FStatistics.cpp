#include "FStatistics.h"

#include "FMain.h"
#include "UUtils.h"
#include "UWidgets.h"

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
#include <QTreeWidget>

namespace {

int DatePart(const QString& S, qsizetype From, qsizetype Length) {
    const QString part = S.mid(From, Length);
    bool digits = part.size() == Length;
    for (QChar c : part)
        digits = digits && c.isDigit() && c.unicode() < 128;
    if (!digits)
        throw EConvertError("'" + S.toStdString() + "' is not a valid date and time");
    return part.toInt();
}

QDateEdit* TodayField(const QString& Name) {
    auto* field = Named(new QDateEdit(QDate::currentDate()), Name);
    field->setCalendarPopup(true);
    return field;
}

} // namespace

QDateTime ParseSqlDateTime(const QString& S) {
    const QDate date(DatePart(S, 0, 4), DatePart(S, 5, 2), DatePart(S, 8, 2));
    const QTime time(DatePart(S, 11, 2), DatePart(S, 14, 2), DatePart(S, 17, 2));
    if (!date.isValid() || !time.isValid())
        throw EConvertError("'" + S.toStdString() + "' is not a valid date and time");
    return QDateTime(date, time);
}

bool ReadTraces(const QString& Reply, QList<TTrace>& Traces) {
    for (const QStringList& record : ReadQuotedRecordList(Reply)) {
        if (record.size() < 4)
            return false;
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

QString UsedAtText(const QDateTime& UsedAt) {
    const QLocale locale;
    const QString date = locale.toString(UsedAt.date(), QLocale::ShortFormat);
    if (UsedAt.time() == QTime(0, 0))
        return date;
    // The long time format without the time zone, as the statistics show no zone.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(u't');
    return date + " " + locale.toString(UsedAt.time(), timeFormat.trimmed());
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
    lvwItems = Named(new QTreeWidget, "lvwItems");
    lvwItems->setRootIsDecorated(false);
    lvwItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwItems->setHeaderLabels({"Coupon Code", "Date Used", "Computer IP"});
    lvwItems->setColumnWidth(0, 132);
    lvwItems->setColumnWidth(1, 150);
    lvwItems->setColumnWidth(2, 150);
    page->addWidget(lvwItems, 0, 1);
    btnOk = Named(new QPushButton("Close"), "btnOk");
    page->addWidget(btnOk, 1, 1, Qt::AlignRight);
    page->setColumnStretch(1, 1);
    connect(btnShow, &QPushButton::clicked, this, &TfrmStats::btnShowClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmStats::btnOkClick);
    connect(cbxCodes, &QComboBox::activated, this, &TfrmStats::cbxCodesClick);
    connect(edtCode, &QLineEdit::textChanged, this, &TfrmStats::edtCodeChange);
    connect(edtDateFixed, &QDateEdit::dateChanged, this, &TfrmStats::edtDateFixedChange);
    connect(edtDateIni, &QDateEdit::dateChanged, this, &TfrmStats::edtDateIniChange);
    connect(edtDateEnd, &QDateEdit::dateChanged, this, &TfrmStats::edtDateEndChange);
    resize(760, 420);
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
    edtDateFixed = TodayField("edtDateFixed");
    rbtDateRange = Named(new QRadioButton("Range"), "rbtDateRange");
    edtDateIni = TodayField("edtDateIni");
    edtDateEnd = TodayField("edtDateEnd");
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
    return reply.contains("OK") && ParseTraces(reply);
}

bool TfrmStats::ParseTraces(const QString& Reply) {
    lvwItems->clear();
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
    cbxCodes->setCurrentIndex(-1);
    return whole;
}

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
    lvwItems->clear();
    QList<QTreeWidgetItem*> rows;
    for (const TTrace& trace : Traces) {
        if (!Passes(trace))
            continue;
        auto* row =
            new QTreeWidgetItem({trace.CouponCode, UsedAtText(trace.UsedAt), trace.ClientIP});
        row->setCheckState(0, Qt::Unchecked);
        rows << row;
    }
    lvwItems->addTopLevelItems(rows);
}

void TfrmStats::btnShowClick() {
    ShowTraces();
}

void TfrmStats::btnOkClick() {
    accept();
}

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
