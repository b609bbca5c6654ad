// Small widget helpers that the coupon manager's dialogs share.
#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class QBoxLayout;
class QDateEdit;
class QLabel;
class QPushButton;
class QWidget;

template <typename T> T* Named(T* Widget, const QString& Name) {
    Widget->setObjectName(Name);
    return Widget;
}

// The button row at the foot of a dialog: the two buttons, right-aligned.
QBoxLayout* DialogButtonRow(QPushButton*& Ok, const QString& OkCaption, QPushButton*& Cancel,
                            const QString& CancelCaption);

// A date field on today's date with a drop-down calendar, in the user's short
// date order with two-digit day and month and a four-digit year.
QDateEdit* NewDateField(const QString& Name);

// While it lives a request is shown running: the wait cursor, Text in Status,
// and Widgets disabled; each is put back as it was.
class TRequestRunning {
  public:
    TRequestRunning(QLabel* Status, const QString& Text, const QList<QWidget*>& Widgets);
    ~TRequestRunning();
    TRequestRunning(const TRequestRunning&) = delete;
    TRequestRunning& operator=(const TRequestRunning&) = delete;

  private:
    QPointer<QLabel> FStatus;
    QString FStatusBefore;
    QList<QPair<QPointer<QWidget>, bool>> FWidgets; // with their enabled state before
};
