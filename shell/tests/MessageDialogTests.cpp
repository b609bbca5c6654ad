/*
 * Opens the custom message box with a short and a very long text and measures it while it is on
 * screen. The box is modal, so ShowCustom leaves a callback that copies its geometry and state
 * into a TShownBox and then presses OK. The test compares that copy with the screen after the box
 * has closed.
 */
#include "ModalDialogs.h"
#include "platform/MessageDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

struct TShownBox {
    QRect Frame;
    QRect OkButton;
    QString Text;
    // Starts as true, the value the test rejects, so a box that was not looked at cannot pass.
    bool WordWrap = true;
    bool VerticalBar = false;
    bool HorizontalBar = false;
};

// Shows Text in the custom box, looks at the box once it is open, then presses OK.
TShownBox ShowCustom(const QString& Text) {
    TShownBox shown;
    // Has to be set up before MessageDlg, which returns only when the box is closed. Capturing
    // shown by reference works because ShowCustom is still waiting in that call.
    OnNextModalDialog([&shown] {
        QWidget* box = QApplication::activeModalWidget();
        auto* label = box->findChild<QLabel*>("lblText");
        auto* area = box->findChild<QScrollArea*>();
        QPushButton* ok = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // The button is mapped to global coordinates so that it can be compared with the screen,
        // like the frame. Everything is copied before the click closes the box.
        shown = {box->frameGeometry(),
                 QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()),
                 label ? label->text() : QString(),
                 label && label->wordWrap(),
                 area && area->verticalScrollBar()->isVisible(),
                 area && area->horizontalScrollBar()->isVisible()};
        ok->click();
    });
    EXPECT_EQ(TSkinMessage(nullptr).MessageDlg(Text, mtCustom, mbOK), mrOk);
    return shown;
}

struct PreviewCase {
    const char* Name;
    int Lines;
    int LineLength;
    bool Scrolls;
};

void PrintTo(const PreviewCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CustomBox : public testing::TestWithParam<PreviewCase> {};

// A preview keeps the lines of the text it shows and fits the screen, OK in view.
TEST_P(CustomBox, FitsTheScreenAndKeepsTheLines) {
    QStringList lines;
    for (int i = 0; i < GetParam().Lines; ++i)
        lines << QString("line %1 ").arg(i) + QString(GetParam().LineLength, u'x');
    const QString text = lines.join("\n");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const TShownBox shown = ShowCustom(text);
    EXPECT_EQ(shown.Text, text);
    EXPECT_FALSE(shown.WordWrap);
    EXPECT_TRUE(screen.contains(shown.Frame))
        << "box " << shown.Frame.width() << "x" << shown.Frame.height();
    EXPECT_TRUE(screen.contains(shown.OkButton));
    EXPECT_EQ(shown.VerticalBar, GetParam().Scrolls);
    EXPECT_EQ(shown.HorizontalBar, GetParam().Scrolls);
}

// LongPost is too tall and too wide at once, so both scroll bars must appear; Short needs neither.
INSTANTIATE_TEST_SUITE_P(Texts, CustomBox,
                         testing::Values(PreviewCase{"Short", 3, 10, false},
                                         PreviewCase{"LongPost", 400, 400, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
