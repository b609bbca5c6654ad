/*
 * Fills a colour list and keeps its last entry for any colour not named in it. Each entry carries
 * its TColor as item data, and that value is what gets selected and read back. Changes from the
 * user and from code both end in colorChanged, while a pick of the last entry also opens the
 * colour dialog.
 */
#include "ColorComboBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace {

// Red is in the lowest byte: 0x0000FF is Red and 0xFF0000 is Blue.
struct TNamedColor {
    TColor Color;
    const char* Name;
};

const TNamedColor StandardColors[] = {
    {0x000000, "Black"}, {0x000080, "Maroon"},      {0x008000, "Green"},
    {0x008080, "Olive"}, {0x800000, "Navy"},        {0x800080, "Purple"},
    {0x808000, "Teal"},  {0x808080, "Gray"},        {0xC0C0C0, "Silver"},
    {0x0000FF, "Red"},   {0x00FF00, "Lime"},        {0x00FFFF, "Yellow"},
    {0xFF0000, "Blue"},  {0xFF00FF, "Fuchsia"},     {0xFFFF00, "Aqua"},
    {0xFFFFFF, "White"}, {0xC0DCC0, "Money Green"}, {0xF0CAA6, "Sky Blue"},
    {0xF0FBFF, "Cream"}, {0xA4A0A0, "Medium Gray"},
};

const TColor SystemColorFlag = 0x80000000;

struct TSystemColor {
    int Index;
    const char* Name;
    QPalette::ColorRole Role;
};

const TSystemColor SystemColors[] = {
    {5, "Window", QPalette::Base},
    {8, "Window Text", QPalette::Text},
    {13, "Highlight", QPalette::Highlight},
    {14, "Highlight Text", QPalette::HighlightedText},
    {15, "Button Face", QPalette::Button},
    {17, "Gray Text", QPalette::PlaceholderText},
    {18, "Button Text", QPalette::ButtonText},
    {23, "Info Text", QPalette::ToolTipText},
    {24, "Info Background", QPalette::ToolTipBase},
};

QIcon Swatch(TColor Color) {
    QPixmap pixmap(16, 12);
    pixmap.fill(ScreenColor(Color));
    // An outline of width 15 and height 11 covers all 16 by 12 pixels, as the pen adds one each
    // way. The temporary painter ends with this statement, before the pixmap is used.
    QPainter(&pixmap).drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

} // namespace

// A flagged value holds an index in its low byte: 0x8000000F is 15, the button face. An index
// missing from the table gives black.
QColor ScreenColor(TColor Color) {
    if (!(Color & SystemColorFlag))
        return ColorToQColor(Color);
    for (const TSystemColor& c : SystemColors)
        if (TColor(c.Index) == (Color & 0xFF))
            return QApplication::palette().color(c.Role);
    return Qt::black;
}

TColorComboBox::TColorComboBox(const QString& Name, TColor Start, QWidget* Parent)
    : QComboBox(Parent) {
    setObjectName(Name);
    for (const TNamedColor& c : StandardColors)
        AddColor(c.Color, QString::fromLatin1(c.Name));
    for (const TSystemColor& c : SystemColors)
        AddColor(SystemColorFlag | TColor(c.Index), QString::fromLatin1(c.Name));
    AddColor(0, tr("Custom..."));
    // Runs before the connections below, so filling the list and setting the start colour send no
    // colorChanged.
    SetSelectedColor(Start);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // Passing to the custom entry leaves FRestColor at the colour held before it.
        if (Index != CustomIndex())
            FRestColor = SelectedColor();
        emit colorChanged();
    });
    connect(this, &QComboBox::activated, this, &TColorComboBox::ChooseCustomColor);
}

void TColorComboBox::AddColor(TColor Color, const QString& Name) {
    addItem(Swatch(Color), Name, QVariant::fromValue(Color));
}

TColor TColorComboBox::SelectedColor() const {
    return currentData().value<TColor>();
}

void TColorComboBox::SetSelectedColor(TColor Color) {
    FRestColor = Color;
    int index = findData(QVariant::fromValue(Color));
    // The custom entry starts out as 0, but findData returns the first match, so black selects
    // Black.
    if (index < 0 || index == CustomIndex()) {
        index = CustomIndex();
        setItemData(index, QVariant::fromValue(Color));
        setItemIcon(index, Swatch(Color));
        setItemText(index, tr("Custom %1").arg(ColorToHtml(Color)));
        // The index stays the same here, so setCurrentIndex would send no signal although the
        // colour is new.
        if (currentIndex() == index) {
            emit colorChanged();
            return;
        }
    }
    setCurrentIndex(index);
}

void TColorComboBox::ChooseCustomColor(int Index) {
    if (Index != CustomIndex())
        return;
    QColor chosen = QColorDialog::getColor(ScreenColor(SelectedColor()), this);
    // Accepting also makes the new colour FRestColor, so cancelling a later dialog on the same
    // entry keeps it.
    SetSelectedColor(chosen.isValid() ? QColorToColor(chosen) : FRestColor);
}
