/*
 * Fills a combo box with named colours behind a custom entry at index 0 and reads or sets the
 * choice as a TColor. Each item's data holds its colour as a uint, so the selection is read from
 * there and not from the caption. Picking the custom entry opens a colour dialog, whose result
 * goes back through SetSelected.
 */
#include "ColorBox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {
const int CustomIndex = 0;

struct TNamedColor {
    const char* Name;
    TColor Color; // $00BBGGRR
};

const TNamedColor NamedColors[] = {
    {"Black", 0x000000}, {"Maroon", 0x000080},      {"Green", 0x008000},
    {"Olive", 0x008080}, {"Navy", 0x800000},        {"Purple", 0x800080},
    {"Teal", 0x808000},  {"Gray", 0x808080},        {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},   {"Lime", 0x00FF00},        {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},  {"Fuchsia", 0xFF00FF},     {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF}, {"Money Green", 0xC0DCC0}, {"Sky Blue", 0xF0CAA6},
    {"Cream", 0xF0FBFF}, {"Medium Gray", 0xA4A0A0},
};

QIcon Swatch(TColor Color) {
    QPixmap pixmap(16, 12);
    pixmap.fill(ColorToQColor(Color));
    // A one-pixel outline reaches one past the given size, so 15 by 11 covers the edge of the 16
    // by 12 picture.
    QPainter(&pixmap).drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}
} // namespace

TColorBox::TColorBox(const QString& Name, TColor Start, QWidget* Parent) : QComboBox(Parent) {
    setObjectName(Name);
    addItem(Swatch(0), "Custom...", QVariant::fromValue<uint>(0));
    for (const TNamedColor& named : NamedColors)
        addItem(Swatch(named.Color), named.Name, QVariant::fromValue<uint>(named.Color));
    SetSelected(Start);
    connect(this, &QComboBox::activated, this, &TColorBox::ChooseCustom);
}

TColor TColorBox::Selected() const {
    return currentData().toUInt();
}

void TColorBox::SetSelected(TColor Color) {
    int index = CustomIndex;
    // Looks among the named entries first: 0x0000FF selects Red, while 0x123456 matches none and
    // overwrites entry 0.
    for (int i = CustomIndex + 1; i < count() && index == CustomIndex; ++i)
        if (itemData(i).toUInt() == Color)
            index = i;
    if (index == CustomIndex) {
        setItemData(CustomIndex, QVariant::fromValue<uint>(Color));
        setItemIcon(CustomIndex, Swatch(Color));
    }
    setCurrentIndex(index);
}

void TColorBox::ChooseCustom(int Index) {
    if (Index != CustomIndex)
        return;
    QColor chosen = QColorDialog::getColor(ColorToQColor(Selected()), this);
    if (chosen.isValid())
        SetSelected(QColorToColor(chosen));
}
