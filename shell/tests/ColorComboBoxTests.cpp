#include "ModalDialogs.h"
#include "platform/ColorComboBox.h"

#include <QApplication>
#include <QColorDialog>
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

struct CustomCase {
    const char* Name;
    TColor Before;       // the colour chosen before the custom entry
    QColor Chosen;       // invalid: the colour dialog is cancelled
    const char* Caption; // what the list shows afterwards
};

void PrintTo(const CustomCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ColorComboBoxCustom : public ::testing::TestWithParam<CustomCase> {};

// The user picks "Custom..." from the list and answers the colour dialog.
TEST_P(ColorComboBoxCustom, KeepsTheChosenColourOrTheOneBefore) {
    TColorComboBox box("cbxTest", 0xFFFFFF);
    box.SetSelectedColor(GetParam().Before);
    const int custom = box.count() - 1;
    OnNextModalDialog([Chosen = GetParam().Chosen] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (Chosen.isValid()) {
            dialog->setCurrentColor(Chosen);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    box.setCurrentIndex(custom);
    emit box.activated(custom);
    EXPECT_EQ(box.currentText(), GetParam().Caption);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, ColorComboBoxCustom,
    ::testing::Values(CustomCase{"cancel_after_named", 0x0000FF, QColor(), "Red"},
                      CustomCase{"cancel_after_custom", 0x123456, QColor(), "Custom #563412"},
                      CustomCase{"confirm", 0x0000FF, QColor(0x12, 0x34, 0x56), "Custom #123456"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ColorComboBox, ScreenColourOfASystemColourComesFromThePalette) {
    EXPECT_EQ(ScreenColor(0x8000000F), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(ScreenColor(0x00FF0000), QColor(0, 0, 255));
}

} // namespace
