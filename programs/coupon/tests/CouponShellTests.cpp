/*
 * Checks that the branded main form opens on its welcome page and that the welcome button leads to
 * the main page and starts the timer. The settings and brand files are written before the form is
 * built.
 */
#include "BrandFixture.h"
#include "FMain.h"
#include "MessageRecorder.h"
#include "TempProgramFolder.h"
#include "UUtils.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class CouponShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The start-up checks must not leave the machine.
        Folder.Write("tovik.ini", "[Settings]\r\nUpdateBaseURL=http://127.0.0.1:9/up/\r\n");
        WriteBrandFile(Folder,
                       {TagField("ApplicationName", "Coupons"), TagField("Welcome1", "<p>Hi</p>")});
    }

    TempProgramFolder Folder;
    MessageRecorder Messages;
    UrlRecorder Urls;
};

TEST_F(CouponShellTest, WelcomeButtonHasItsOwnNameAndLeavesTheWelcomePage) {
    TfrmMain form;
    EXPECT_EQ(form.windowTitle(), "Coupons v2.0");
    // These checks tie object names to members, so that a lookup by name cannot reach a different
    // button.
    EXPECT_EQ(form.findChild<QToolButton*>("bsSkinSpeedButton1"), form.btnUpdate);
    EXPECT_EQ(form.findChild<QToolButton*>("bsSkinSpeedButton2"), form.btnHelp);
    QPushButton* welcomeButton = form.findChild<QPushButton*>("bsSkinButton1");
    ASSERT_EQ(welcomeButton, form.btnThanks);
    form.show();
    EXPECT_EQ(form.pgcPrinc->currentWidget(), form.stsWelcome);
    // The timer must stay idle until the user leaves the welcome page.
    EXPECT_FALSE(form.Timer1->isActive());
    welcomeButton->click();
    EXPECT_EQ(form.pgcPrinc->currentWidget(), form.stsMain);
    EXPECT_TRUE(form.Timer1->isActive());
    // Stopped so that its handler does not run while the form is torn down.
    form.Timer1->stop();
}

} // namespace
