// Small widget helpers that the coupon manager's dialogs share.
#pragma once

#include <QString>

class QBoxLayout;
class QDateEdit;
class QPushButton;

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
