// The built-in skin gives every disabled control a look of its own.
#include "ShellSkin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores. Make is a factory and not a finished widget, so the control is built in the test
// body, after SetUp has applied the skin.
struct ControlCase {
    const char* Name;
    std::function<QWidget*()> Make;
};

void PrintTo(const ControlCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

template <class T> std::function<QWidget*()> WithText() {
    return [] {
        auto* control = new T;
        // QPlainTextEdit has no setText, and QTextEdit's guesses whether it was given rich text,
        // so both take setPlainText. With a plain if, both calls would have to compile for each T.
        if constexpr (std::is_same_v<T, QPlainTextEdit> || std::is_same_v<T, QTextEdit>)
            control->setPlainText("Sample text");
        else
            control->setText("Sample text");
        return control;
    };
}

class SkinDisabledLook : public ::testing::TestWithParam<ControlCase> {
  protected:
    void SetUp() override { ApplyBuiltInSkin(); }
    // The style sheet belongs to the whole application, so it is emptied to keep it from tests
    // that run later in the same process.
    void TearDown() override { qApp->setStyleSheet(QString()); }
};

// Counts pixels that differ at all, however slightly. The loops run over A's size, so B must be at
// least as large.
int ChangedPixels(const QImage& A, const QImage& B) {
    int changed = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            changed += A.pixel(x, y) != B.pixel(x, y);
    return changed;
}

TEST_P(SkinDisabledLook, DiffersFromTheEnabledControl) {
    std::unique_ptr<QWidget> control(GetParam().Make());
    // Tight around the text, so that a change of its colour counts.
    control->resize(control->sizeHint());
    // grab() can paint a widget that was never shown. Both pictures come from the same control, so
    // this one has to be taken before setEnabled(false).
    const QImage enabled = control->grab().toImage();
    control->setEnabled(false);
    const QImage disabled = control->grab().toImage();
    // Stops the test on unequal sizes, since ChangedPixels reads B by A's bounds. The limit below
    // is a twentieth of the area: a 100 by 20 control has 2000 pixels, so at least 101 must
    // change.
    ASSERT_EQ(enabled.size(), disabled.size());
    // More than a caret or a focus frame: the text or the face changes.
    EXPECT_GT(ChangedPixels(enabled, disabled), enabled.width() * enabled.height() / 20);
}

INSTANTIATE_TEST_SUITE_P(Controls, SkinDisabledLook,
                         ::testing::Values(ControlCase{"LineEdit", WithText<QLineEdit>()},
                                           ControlCase{"PlainTextEdit", WithText<QPlainTextEdit>()},
                                           ControlCase{"TextEdit", WithText<QTextEdit>()},
                                           ControlCase{"PushButton", WithText<QPushButton>()},
                                           ControlCase{"CheckBox", WithText<QCheckBox>()},
                                           ControlCase{"RadioButton", WithText<QRadioButton>()},
                                           ControlCase{
                                               "ListWidget",
                                               [] {
                                                   auto* list = new QListWidget;
                                                   list->addItems({"Sample one", "Sample two"});
                                                   return list;
                                               }},
                                           ControlCase{"ComboBox",
                                                       [] {
                                                           auto* combo = new QComboBox;
                                                           combo->addItem("Sample text");
                                                           return combo;
                                                       }},
                                           ControlCase{"SpinBox",
                                                       [] {
                                                           auto* spin = new QSpinBox;
                                                           // Within the spin box's default range of 0 to 99; a
                                                           // value outside it would be clamped.
                                                           spin->setValue(42);
                                                           return spin;
                                                       }}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
