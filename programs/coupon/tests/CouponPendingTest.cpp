/*
 * Checks what the coupon program shows and allows while an HTTP request still waits for its reply.
 * A test scripts the fake server, arms a zero timer and clicks a button; the click blocks in the
 * request's own event loop, where the timer's action looks at the window, closes it or starts a
 * second request. Once the click returns, the test compares the look during the wait with the look
 * afterwards, and the recorded messages with those allowed. The timer has to be armed before the
 * click, since nothing after the click runs until the request is over.
 */
#include "CouponFormFixture.h"
#include "EventWait.h"
#include "FCoupon.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A list reply holds one record per coupon, in the order id, code, name, expired flag. Each record
// ends in "^" and the list in OK, so "9","BBB","Second","1" becomes the row Second|BBB|True|9.
const QByteArray ThreeCoupons =
    R"("4","AAA","First","0"^"9","BBB","Second","1"^"12","CCC","Third","0"^OK)";

// What the window shows at one moment.
struct TLook {
    QString Status;
    bool WaitCursor = false;
    QStringList Enabled; // the buttons one can press
};

// Buttons come out in the order given, so the expected lists must keep that order.
// overrideCursor() is null while no override is set, which is why that test stands before the
// shape.
TLook LookAt(QLabel* Status, const QList<QAbstractButton*>& Buttons) {
    TLook look{Status->text(),
               QApplication::overrideCursor() != nullptr &&
                   QApplication::overrideCursor()->shape() == Qt::WaitCursor,
               {}};
    for (QAbstractButton* button : Buttons)
        if (button->isEnabled())
            look.Enabled << button->objectName();
    return look;
}

class PendingRequestTest : public CouponForm {
  protected:
    void SetUp() override {
        CouponForm::SetUp();
        Form->Actions.ReadTimeout = 20000; // a test that goes wrong ends sooner
    }

    // Runs Action while the next request waits for its reply: a zero timer
    // fires inside the event loop that the waiting request runs.
    void DuringTheNextRequest(std::function<void()> Action) {
        // The form is the timer's context, so the action is dropped if the form goes first. A
        // failed assertion in here leaves only the lambda: Action is then skipped, while the test
        // itself runs on.
        QTimer::singleShot(0, Form.get(), [this, Action] {
            ASSERT_TRUE(Form->IdHTTP1->Pending());
            Action();
        });
    }

    TLook MainLook() const {
        return LookAt(Form->lblStatus,
                      {Form->btnLoad, Form->btnStats, Form->bsSkinButton7, Form->btnAbout,
                       Form->btnUpdate, Form->btnSelectAll, Form->bsSkinButton2,
                       Form->bsSkinButton5, Form->bsSkinButton6, Form->bsSkinButton3,
                       Form->bsSkinButton4, Form->bsSkinButton8});
    }

    static TLook DialogLook(TfrmCoupon& Dialog) {
        return LookAt(Dialog.lblStatus, {Dialog.btnGenCode, Dialog.btnOk, Dialog.btnCancel});
    }
};

TEST_F(PendingRequestTest, RefreshShowsThatItRunsAndLetsNoOtherRequestStart) {
    Server.SetReply(ScriptPath, TScriptedReply::Silent());
    // Taken before the click, so the last look can be held against the real starting state rather
    // than a fixed list of buttons.
    const TLook before = MainLook();
    TLook during;
    DuringTheNextRequest([&] {
        during = MainLook();
        Form->IdHTTP1->Disconnect(); // the server would stay silent for the whole time-out
    });
    Form->bsSkinButton8->click();
    EXPECT_EQ(during.Status, "Loading the coupons...");
    EXPECT_TRUE(during.WaitCursor);
    EXPECT_EQ(during.Enabled, QStringList({"btnSelectAll", "bsSkinButton2"}));
    const TLook after = MainLook();
    EXPECT_EQ(after.Status, "");
    EXPECT_FALSE(after.WaitCursor);
    EXPECT_EQ(after.Enabled, before.Enabled);
    // The forced disconnect counts as a failed refresh and has to be reported exactly once.
    EXPECT_EQ(Messages.Texts(), QStringList{FailedRefresh});
}

TEST_F(PendingRequestTest, GenerateShowsThatItRunsInTheDialog) {
    Server.SetReply(ScriptPath, TScriptedReply::Silent());
    TfrmCoupon dialog(*Form);
    dialog.show();
    TLook during;
    QString mainStatus;
    DuringTheNextRequest([&] {
        during = DialogLook(dialog);
        mainStatus = Form->lblStatus->text();
        Form->IdHTTP1->Disconnect();
    });
    dialog.btnGenCode->click();
    EXPECT_EQ(during.Status, "Checking the code...");
    EXPECT_TRUE(during.WaitCursor);
    EXPECT_EQ(during.Enabled, QStringList{"btnCancel"});
    // The main window's label carries the same text as the dialog's while the dialog's request
    // runs.
    EXPECT_EQ(mainStatus, during.Status);
    const TLook after = DialogLook(dialog);
    EXPECT_EQ(after.Status, "");
    EXPECT_FALSE(after.WaitCursor);
    EXPECT_EQ(after.Enabled, QStringList({"btnGenCode", "btnOk", "btnCancel"}));
    EXPECT_EQ(dialog.edtCouponCode->text().size(), 6); // the server away: the first code
}

TEST_F(PendingRequestTest, AnOlderListArrivingLastLeavesTheNewerOne) {
    // The queued reply goes to the first request; the later one gets the standing reply set below.
    Server.QueueReplies(ScriptPath, {TScriptedReply::Text(R"("1","OLD","Old","0"^OK)")});
    Server.SetReply(ScriptPath, ThreeCoupons);
    bool newer = false;
    DuringTheNextRequest([&] {
        // The older request takes the older answer; its reply then waits behind this one.
        ASSERT_TRUE(WaitFor([&] { return Server.Requests().size() == 1; }, 15000));
        // This refresh runs from start to end inside the outer one. The list therefore holds the
        // three coupons before the outer call gets to handle its reply with OLD.
        newer = Form->RefreshCoupons();
    });
    // The outer call still returns true: its request succeeded, though its list is no longer the
    // one to show.
    EXPECT_TRUE(Form->RefreshCoupons());
    EXPECT_TRUE(newer);
    EXPECT_EQ(Rows(),
              QStringList({"First|AAA|False|4", "Second|BBB|True|9", "Third|CCC|False|12"}));
    EXPECT_EQ(Posts().size(), 2);
}

// The parameter is a pointer to a button member, so one test body can click different buttons of
// the form.
class ClosedMainWindowTest : public PendingRequestTest,
                             public ::testing::WithParamInterface<QPushButton * TfrmMain::*> {};

TEST_P(ClosedMainWindowTest, ShowsNoFailureOverTheDesktop) {
    FillList(ThreeCoupons);
    // Gives the delete button a checked coupon to work on; the refresh button does not depend on
    // it.
    Form->lvwItems->topLevelItem(0)->setCheckState(0, Qt::Checked);
    Server.SetReply(ScriptPath, TScriptedReply::Silent());
    Form->show();
    // Nothing disconnects here and the server stays silent, so a close that did not end the
    // request would hold the click until the read time-out.
    DuringTheNextRequest([this] { Form->close(); });
    ((*Form).*GetParam())->click();
    EXPECT_TRUE(Form->Closing);
    for (const RecordedMessage& message : Messages.Messages())
        EXPECT_EQ(message.Buttons, mbOKCancel) << message.Text.toStdString(); // questions only
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClosedMainWindowTest,
                         ::testing::Values(&TfrmMain::bsSkinButton8, &TfrmMain::bsSkinButton3),
                         [](const auto& Info) {
                             return Info.param == &TfrmMain::bsSkinButton8 ? "Refresh"
                                                                           : "DeleteSelected";
                         });

struct ClosedDialogCase {
    const char* Name;
    QPushButton* TfrmCoupon::*Button;
    TScriptedReply Reply;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const ClosedDialogCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ClosedDialogTest : public PendingRequestTest,
                         public ::testing::WithParamInterface<ClosedDialogCase> {};

TEST_P(ClosedDialogTest, ShowsNothingAndAsksNoMore) {
    Server.SetReply(ScriptPath, GetParam().Reply);
    TfrmCoupon dialog(*Form);
    dialog.edtCouponName->setText("Name");
    dialog.edtCouponCode->setText("CODE");
    dialog.edtURL->setText("http://shop.example/order");
    dialog.show();
    DuringTheNextRequest([&] {
        // Waiting until the server has the request makes the count of one at the end exact; an
        // earlier cancel could leave it at zero.
        ASSERT_TRUE(WaitFor([&] { return Server.Requests().size() == 1; }, 15000));
        // Cancel comes before the disconnect, so the request ends when the dialog is already
        // closed and its outcome must no longer be shown.
        dialog.btnCancel->click();
        Form->IdHTTP1->Disconnect();
    });
    (dialog.*GetParam().Button)->click();
    EXPECT_TRUE(Messages.Texts().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Server.Requests().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ClosedDialogTest,
    ::testing::Values(ClosedDialogCase{"Add", &TfrmCoupon::btnOk, TScriptedReply::Silent()},
                      // Every code taken: without the close it would ask for each try.
                      ClosedDialogCase{"Generate", &TfrmCoupon::btnGenCode,
                                       TScriptedReply::Text("EXIST RECORD")}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
