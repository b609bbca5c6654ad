// A drop-down list of the named standard, extended and system colours with one
// custom-colour entry, shown with their names and a swatch.
#pragma once

#include "UUtils.h"

#include <QComboBox>

class TColorComboBox : public QComboBox {
    Q_OBJECT

  public:
    TColorComboBox(const QString& Name, TColor Start, QWidget* Parent = nullptr);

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

    // The colour chosen before the custom entry was picked: a cancelled colour
    // dialog returns to it.
    TColor FRestColor = 0;
};

// The colour a value stands for on screen; system colours come from the palette.
QColor ScreenColor(TColor Color);
