// A drop-down list of named colours with one custom-colour entry.
#pragma once

#include "UUtils.h"

#include <QComboBox>

class TColorComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit TColorComboBox(QWidget* Parent = nullptr);

    TColor SelectedColor() const;
    // A colour that is not in the list becomes the custom entry.
    void SetSelectedColor(TColor Color);

  signals:
    // Also sent when the colour is set from code.
    void colorChanged();

  private:
    void AddColor(TColor Color, const QString& Name);
    void ChooseCustomColor(int Index);
    int CustomIndex() const { return count() - 1; }
};

// The colour a value stands for on screen; system colours come from the palette.
QColor ScreenColor(TColor Color);
