#include "platform/ColorComboBox.h"

#include <QApplication>
#include <QPalette>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct SelectCase {
    TColor Color;
    const char* Caption;
};

void PrintTo(const SelectCase& Case, std::ostream* Out) {
    *Out << Case.Caption;
}

class ColorComboBoxSelect : public ::testing::TestWithParam<SelectCase> {};

TEST_P(ColorComboBoxSelect, ShowsTheEntryThatHoldsTheColour) {
    TColorComboBox box("cbxTest", 0xFFFFFF);
    const int entries = box.count();
    box.SetSelectedColor(GetParam().Color);
    EXPECT_EQ(box.SelectedColor(), GetParam().Color);
    EXPECT_EQ(box.currentText(), GetParam().Caption);
    EXPECT_EQ(box.count(), entries);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColorComboBoxSelect,
                         ::testing::Values(SelectCase{0x0000FF, "Red"},
                                           SelectCase{0xF0CAA6, "Sky Blue"},
                                           SelectCase{0x80000012, "Button Text"},
                                           SelectCase{0x123456, "Custom #563412"},
                                           SelectCase{0x8000003F, "Custom #3F0000"}),
                         [](const ::testing::TestParamInfo<SelectCase>& Info) {
                             QString name = QString::fromLatin1(Info.param.Caption);
                             name.remove(QRegularExpression("[^A-Za-z0-9]"));
                             return name.toStdString();
                         });

TEST(ColorComboBox, StartsOnItsStartColourUnderItsName) {
    TColorComboBox box("cbxOBgColor", 0xC0DCC0);
    EXPECT_EQ(box.objectName(), "cbxOBgColor");
    EXPECT_EQ(box.currentText(), "Money Green");
}

TEST(ColorComboBox, ReportsEveryColourSetFromCode) {
    TColorComboBox box("cbxTest", 0x000000);
    int changes = 0;
    QObject::connect(&box, &TColorComboBox::colorChanged, [&changes] { ++changes; });
    box.SetSelectedColor(0x010203);
    box.SetSelectedColor(0x040506);
    box.SetSelectedColor(0x0000FF);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(box.findText("Custom #030201"), -1);
}

TEST(ColorComboBox, ScreenColourOfASystemColourComesFromThePalette) {
    EXPECT_EQ(ScreenColor(0x8000000F), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(ScreenColor(0x00FF0000), QColor(0, 0, 255));
}

} // namespace
