/*
 * Builds small dialog parts and marks a running request with a wait cursor, a status text and
 * disabled widgets, all undone when the TRequestRunning object goes.
 */
#include "UWidgets.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>

QBoxLayout* DialogButtonRow(QPushButton*& Ok, const QString& OkCaption, QPushButton*& Cancel,
                            const QString& CancelCaption) {
    Ok = Named(new QPushButton(OkCaption), "btnOk");
    Cancel = Named(new QPushButton(CancelCaption), "btnCancel");
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(Ok);
    row->addWidget(Cancel);
    return row;
}

QDateEdit* NewDateField(const QString& Name) {
    // Brings day, month and year to a fixed width whatever the locale: "M/d/yy" becomes
    // "MM/dd/yyyy", so the century is shown too.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    format.replace(QRegularExpression("d+"), "dd")
        .replace(QRegularExpression("M+"), "MM")
        .replace(QRegularExpression("y+"), "yyyy");
    auto* field = Named(new QDateEdit(QDate::currentDate()), Name);
    field->setDisplayFormat(format);
    field->setCalendarPopup(true);
    return field;
}

TRequestRunning::TRequestRunning(QLabel* Status, const QString& Text,
                                 const QList<QWidget*>& Widgets)
    : FStatus(Status), FStatusBefore(Status->text()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Status->setText(Text);
    for (QWidget* widget : Widgets) {
        // Noted before disabling, so the destructor does not enable a widget that was disabled
        // already.
        FWidgets.append({widget, widget->isEnabled()});
        widget->setEnabled(false);
    }
}

TRequestRunning::~TRequestRunning() {
    for (const auto& [widget, enabled] : FWidgets)
        if (widget)
            widget->setEnabled(enabled);
    if (FStatus)
        FStatus->setText(FStatusBefore);
    // Override cursors stack, so this takes off just one, set by the constructor; nested objects
    // must end in reverse order.
    QApplication::restoreOverrideCursor();
}
