/*
 * Rewrites typed text above the maximum during validation, so 100 becomes 99 under a maximum of
 * 99; QSpinBox judges all other input.
 */
#include "NumericEdit.h"

TNumericEdit::TNumericEdit(QWidget* Parent) : QSpinBox(Parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State TNumericEdit::validate(QString& Input, int& Pos) const {
    bool ok = false;
    const qlonglong typed = Input.trimmed().toLongLong(&ok);
    if (ok && typed > maximum()) {
        Input = QString::number(maximum());
        Pos = int(Input.size());
        return QValidator::Acceptable;
    }
    return QSpinBox::validate(Input, Pos);
}
