// A whole-number edit that brings a typed value into its range: a number above the
// maximum becomes the maximum at once (more digits could only make it larger), one
// below the minimum becomes the minimum when the edit is left.
#pragma once

#include <QSpinBox>

class TNumericEdit : public QSpinBox {
    Q_OBJECT

  public:
    explicit TNumericEdit(QWidget* Parent = nullptr);

  protected:
    QValidator::State validate(QString& Input, int& Pos) const override;
};
