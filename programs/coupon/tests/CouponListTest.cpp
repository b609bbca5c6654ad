/*
 * Tests the coupon list of the main form by clicking its buttons and reading back the rows, the
 * recorded messages and the posted actions. A typical test fills the list from a reply text,
 * queues what the server will answer, clicks, and then checks which actions were sent and in what
 * order. Deleting, adding and editing each end with a fresh list request when they succeed, so
 * those tests supply one more reply than the action itself needs. Ticks and highlighting are
 * separate states of a row: deletion follows the ticks, editing the highlighted row.
 */
#include "CouponFormFixture.h"
#include "FCoupon.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Four fields per record, in the order id, code, name, flag. The ids differ in length and one name
// holds a comma, so sorting ids as text or splitting at every comma would show up.
const QByteArray ThreeCoupons =
    R"("4","AAA","First","0"^"9","BBB","Second","1"^"12","CCC","Third, with comma","0"^OK)";
const QString FailedDelete = "There is a trouble deleting coupons, please check your settings and "
                             "your internet connection.";

// Relies on the action being the first field of a post; a post without fields gives an empty value
// instead of a failed access.
QByteArray ActionOf(const TFields& Fields) {
    return Fields.isEmpty() ? QByteArray() : Fields.first().second;
}

using CouponListTest = CouponForm;

// The columns do not follow the record: the name comes before the code, the flag "1" is shown as
// "True", and the id sits in a fourth, hidden column from which later actions read it.
TEST_F(CouponListTest, ListFillsNameCodeFlagAndHiddenId) {
    FillList(ThreeCoupons);
    EXPECT_EQ(Rows(), QStringList({"First|AAA|False|4", "Second|BBB|True|9",
                                   "Third, with comma|CCC|False|12"}));
    EXPECT_TRUE(Form->lvwItems->isColumnHidden(3));
    EXPECT_EQ(Form->lvwItems->headerItem()->text(0), "Coupon Name");
    EXPECT_EQ(Form->lvwItems->topLevelItem(0)->checkState(0), Qt::Unchecked);
}

// Row 0 is highlighted and row 1 is not, and both must pass the same test on their code cell.
// Counting drawn pixels catches text painted in the highlight's own colour, which the item's data
// would not reveal.
TEST_F(CouponListTest, HighlightedRowKeepsItsTextReadableAndTheGridLines) {
    FillList(ThreeCoupons);
    Form->lvwItems->setCurrentItem(Form->lvwItems->topLevelItem(0));
    for (int row : {0, 1}) {
        const QHash<QRgb, int> cell =
            CellColours(Form->lvwItems, Form->lvwItems->model()->index(row, 1));
        EXPECT_GT(TextPixels(cell), 20) << "row " << row;
        EXPECT_GT(cell.value(GridColour), 0) << "row " << row;
    }
}

// The second record has two fields instead of four. The result is false, yet the row read before
// it remains in the list.
TEST_F(CouponListTest, UnreadableRecordKeepsTheRowsBeforeIt) {
    EXPECT_FALSE(Form->ParseCouponList(R"("4","AAA","First","0"^"5","B"^OK)"));
    EXPECT_EQ(Rows(), QStringList({"First|AAA|False|4"}));
}

struct RefreshCase {
    const char* Name;
    TScriptedReply Reply;
    bool Result;
    QStringList Rows;
};

void PrintTo(const RefreshCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class RefreshTest : public CouponForm, public ::testing::WithParamInterface<RefreshCase> {};

// Starts from three rows so that "kept" and "emptied" can be told apart in the result.
TEST_P(RefreshTest, ReplacesTheRowsOnlyWhenTheReplyHoldsOk) {
    FillList(ThreeCoupons);
    Server.SetReply(ScriptPath, GetParam().Reply);
    // Keeps the silent case to 300 ms instead of the default minute.
    Form->Actions.ReadTimeout = 300;
    EXPECT_EQ(Form->RefreshCoupons(), GetParam().Result);
    EXPECT_EQ(Rows(), GetParam().Rows);
    ASSERT_EQ(Posts().size(), 1);
    EXPECT_EQ(Posts().first(), TFields({{"action", "5"}, {"end", ""}}));
}

const QStringList OldRows{"First|AAA|False|4", "Second|BBB|True|9",
                          "Third, with comma|CCC|False|12"};

// Old rows stay when the request fails or the reply lacks its closing OK, even if the records in
// it are good. Once the OK is there the old rows are given up: a bare "OK" is a valid empty list,
// and a short record after that point leaves the list empty with the result false.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefreshTest,
    ::testing::Values(RefreshCase{"NewList",
                                  TScriptedReply::Text(R"("7","K","Spring","1"^OK)"),
                                  true,
                                  {"Spring|K|True|7"}},
                      RefreshCase{"EmptyList", TScriptedReply::Text("OK"), true, {}},
                      RefreshCase{"NoOk", TScriptedReply::Text(R"("7","K","Spring","1"^)"), false,
                                  OldRows},
                      RefreshCase{"ServerError", TScriptedReply::Text("OK", 500), false, OldRows},
                      RefreshCase{"Stalled", TScriptedReply::Silent(), false, OldRows},
                      RefreshCase{"ShortRecord", TScriptedReply::Text(R"("7","K"^OK)"), false, {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The button is silent on success and warns on failure. The second half also shows that a failed
// refresh does not hinder the next one.
TEST_F(CouponListTest, RefreshButtonTellsAboutAFailure) {
    Server.SetReply(ScriptPath, "BAD");
    Form->bsSkinButton8->click();
    EXPECT_EQ(Messages.Texts(), QStringList{FailedRefresh});
    EXPECT_EQ(Messages.Messages().first().Type, mtWarning);
    Server.SetReply(ScriptPath, ThreeCoupons);
    Messages.Clear();
    Form->bsSkinButton8->click();
    EXPECT_TRUE(Messages.Texts().isEmpty());
    EXPECT_EQ(Rows().size(), 3);
}

TEST_F(CouponListTest, SiteGivenAsHttpIsFollowedToHttps) {
    QString error;
    // HTTPS has to be running before the redirect is written, since the redirect holds the secure
    // address.
    ASSERT_TRUE(Server.EnableHttps(&error)) << error.toStdString();
    TScriptedReply upgrade;
    upgrade.Status = 301;
    upgrade.Headers = {{"Location", Server.HttpsUrl(ScriptPath).toUtf8()}};
    // Used once, for the first request; the redirected one then gets the list from the same path.
    Server.QueueReplies(ScriptPath, {upgrade});
    Server.SetReply(ScriptPath, ThreeCoupons);
    Form->bsSkinButton8->click();
    EXPECT_TRUE(Messages.Texts().isEmpty());
    EXPECT_EQ(Rows().size(), 3);
    ASSERT_EQ(Server.Requests().size(), 2);
    const TRecordedRequest& moved = Server.Requests()[1];
    // After a 301 many HTTP clients repeat a POST as a GET without its body. The request that
    // follows must still carry the form fields and the key header, or the script could not answer
    // it.
    EXPECT_TRUE(moved.Secure);
    EXPECT_EQ(moved.Header(ActionKeyHeader), Form->Settings.ActionKey.toLatin1());
    EXPECT_EQ(moved.Fields(), TFields({{"action", "5"}, {"end", ""}}));
}

struct KeyRefusedCase {
    const char* Name;
    // A pointer to member, because the table is built before any form exists; the test applies it
    // to its own form.
    QPushButton* TfrmMain::*Button;
};

void PrintTo(const KeyRefusedCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class KeyRefusedTest : public CouponForm, public ::testing::WithParamInterface<KeyRefusedCase> {};

TEST_P(KeyRefusedTest, SaysWhichFileToUpload) {
    FillList(ThreeCoupons);
    // Deletion does nothing without a tick; the refresh case is not affected by it.
    Form->lvwItems->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // The word is read although the status is 403, so this failure gets its own message instead of
    // the general one.
    Server.SetReply(ScriptPath, TScriptedReply::Text("DENIED", 403));
    ((*Form).*GetParam().Button)->click();
    ASSERT_FALSE(Messages.Texts().isEmpty());
    // The last message, since deletion first asks its question and that is recorded too.
    EXPECT_EQ(Messages.Texts().last(), KeyRefusedMessage);
    EXPECT_EQ(Rows().size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Buttons, KeyRefusedTest,
                         ::testing::Values(KeyRefusedCase{"Refresh", &TfrmMain::bsSkinButton8},
                                           KeyRefusedCase{"DeleteSelected",
                                                          &TfrmMain::bsSkinButton3}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The first answer, "OK" with a line break, is not the exact word, so the check fails and no list
// is asked for: one post. The second check succeeds and is followed by the list request, which
// makes three posts. Neither outcome shows a message.
TEST_F(CouponListTest, StartUpLoadsTheListOnlyWhenTheServerAnswers) {
    Server.QueueReplies(ScriptPath, {TScriptedReply::Text("OK\r\n"), TScriptedReply::Text("OK")});
    Server.SetReply(ScriptPath, ThreeCoupons);
    Form->Timer1Timer();
    EXPECT_TRUE(Rows().isEmpty());
    ASSERT_EQ(Posts().size(), 1);
    EXPECT_EQ(ActionOf(Posts()[0]), "1");
    Form->Timer1Timer();
    EXPECT_EQ(Rows().size(), 3);
    ASSERT_EQ(Posts().size(), 3);
    EXPECT_EQ(ActionOf(Posts()[1]), "1");
    EXPECT_EQ(ActionOf(Posts()[2]), "5");
    EXPECT_TRUE(Messages.Texts().isEmpty());
}

// The same unreachable server is passed over in silence at start-up but reported when the user
// presses the refresh button.
TEST_F(CouponListTest, StartUpWithTheServerAwayIsSilent) {
    Form->SiteURL = "http://127.0.0.1:9/shop";
    Form->Timer1Timer();
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(Messages.Texts().isEmpty());
    Form->bsSkinButton8->click();
    EXPECT_EQ(Messages.Texts(), QStringList{FailedRefresh});
}

TEST_F(CouponListTest, SelectAllAndClearTouchTheTicksOnly) {
    FillList(ThreeCoupons);
    Form->btnSelectAll->click();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Form->lvwItems->topLevelItem(i)->checkState(0), Qt::Checked);
    EXPECT_TRUE(Form->lvwItems->selectedItems().isEmpty());
    // A highlighted row is added before clearing, to show that the button removes ticks and leaves
    // the highlight.
    Form->lvwItems->topLevelItem(1)->setSelected(true);
    Form->bsSkinButton2->click();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Form->lvwItems->topLevelItem(i)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Form->lvwItems->selectedItems().size(), 1);
}

// The ids go out joined by commas in the order of the rows: "4,9,12", where sorting as text would
// give "12,4,9". The row that is not ticked must stay out of the request.
TEST_F(CouponListTest, DeleteSelectedSendsTheTickedIdsInListOrderAndReloads) {
    FillList(R"("1","A","a","0"^"4","B","b","0"^"9","C","c","0"^"12","D","d","0"^OK)");
    for (int row : {1, 2, 3})
        Form->lvwItems->topLevelItem(row)->setCheckState(0, Qt::Checked);
    // The delete takes this one reply; the reload after it gets the standing list with the single
    // remaining coupon.
    Server.QueueReplies(ScriptPath, {TScriptedReply::Text("OK")});
    Server.SetReply(ScriptPath, R"("1","A","a","0"^OK)");
    Form->bsSkinButton3->click();
    // The one message is the question, so a successful delete is not announced.
    ASSERT_EQ(Messages.Messages().size(), 1);
    EXPECT_EQ(Messages.Texts().first(),
              "Are you sure do you want to delete the selected coupons?\n\rThis action will "
              "remove also the statistics related these coupons.");
    EXPECT_EQ(Messages.Messages().first().Buttons, mbOKCancel);
    ASSERT_EQ(Posts().size(), 2);
    EXPECT_EQ(Posts()[0], TFields({{"action", "4"}, {"coupdeleteids", "4,9,12"}, {"end", ""}}));
    EXPECT_EQ(ActionOf(Posts()[1]), "5");
    EXPECT_EQ(Rows(), QStringList{"a|A|False|1"});
}

// No row is ticked, and the word "all" is sent in place of ids. The same "OK" serves twice: it
// confirms the delete and then, as the answer to the reload, is an empty list.
TEST_F(CouponListTest, DeleteAllAsksThenSendsAll) {
    FillList(ThreeCoupons);
    Server.SetReply(ScriptPath, "OK");
    Form->bsSkinButton4->click();
    EXPECT_EQ(Messages.Texts(),
              QStringList{"Are you sure do you want to delete all?.\n\r This action will remove "
                          "also the statistics related these coupons."});
    ASSERT_EQ(Posts().size(), 2);
    EXPECT_EQ(Posts()[0], TFields({{"action", "4"}, {"coupdeleteids", "all"}, {"end", ""}}));
    EXPECT_TRUE(Rows().isEmpty());
}

// One post means that no reload follows a failed delete, so the rows on screen stay as they were.
// The failure message comes after the question, hence the look at the last text.
TEST_F(CouponListTest, FailedDeleteTellsAndKeepsTheRows) {
    FillList(ThreeCoupons);
    Form->lvwItems->topLevelItem(0)->setCheckState(0, Qt::Checked);
    Server.SetReply(ScriptPath, "BAD");
    Form->bsSkinButton3->click();
    EXPECT_EQ(Messages.Texts().last(), FailedDelete);
    EXPECT_EQ(Posts().size(), 1);
    EXPECT_EQ(Rows().size(), 3);
}

struct NoRequestCase {
    const char* Name;
    QByteArray List;
    bool Tick;
    // What the message recorder answers to a question, as if the user had pressed that button.
    int Answer;
    QPushButton* TfrmMain::*Button;
    // Tells apart two ways of doing nothing: 0 when there was nothing to ask about, 1 when the
    // user was asked and declined.
    int Questions;
};

void PrintTo(const NoRequestCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class NoRequestTest : public CouponForm, public ::testing::WithParamInterface<NoRequestCase> {};

TEST_P(NoRequestTest, SendsNothing) {
    const NoRequestCase& c = GetParam();
    if (!c.List.isEmpty())
        FillList(c.List);
    // Ticks the first row without highlighting it, which is the difference that the edit cases
    // depend on.
    if (c.Tick)
        Form->lvwItems->topLevelItem(0)->setCheckState(0, Qt::Checked);
    Messages.SetDefaultAnswer(c.Answer);
    Server.SetReply(ScriptPath, "OK");
    ((*Form).*c.Button)->click();
    EXPECT_EQ(Messages.Messages().size(), c.Questions);
    EXPECT_TRUE(Server.Requests().isEmpty());
}

// With no ticks or an empty list the delete buttons do not even ask, although the answer would
// have been OK. Editing needs a highlighted row, and a ticked one does not stand in for it.
INSTANTIATE_TEST_SUITE_P(Buttons, NoRequestTest,
                         ::testing::Values(NoRequestCase{"DeleteSelectedWithoutTicks", ThreeCoupons,
                                                         false, mrOk, &TfrmMain::bsSkinButton3, 0},
                                           NoRequestCase{"DeleteSelectedCancelled", ThreeCoupons,
                                                         true, mrCancel, &TfrmMain::bsSkinButton3,
                                                         1},
                                           NoRequestCase{"DeleteAllOnAnEmptyList", "", false, mrOk,
                                                         &TfrmMain::bsSkinButton4, 0},
                                           NoRequestCase{"DeleteAllCancelled", ThreeCoupons, false,
                                                         mrCancel, &TfrmMain::bsSkinButton4, 1},
                                           NoRequestCase{"EditWithoutAHighlightedRow", ThreeCoupons,
                                                         false, mrOk, &TfrmMain::bsSkinButton6, 0},
                                           NoRequestCase{"EditWithATickedRowOnly", ThreeCoupons,
                                                         true, mrOk, &TfrmMain::bsSkinButton6, 0}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// In a raw string the \r\n is four ordinary characters, not a line break. The test has to replace
// them before it sends the record.
const QByteArray FullRecord = R"("12","CCC","Third, with comma","1","2","30","2008-07-09",)"
                              R"("http://shop.example/o?a=1&b=2","one ""two""\r\nthree"^OK)";

// Follows one coupon through the whole round: fetched by its id (action 9), shown in the dialog,
// saved unchanged (action 3), and the list loaded again (action 5). Whatever the dialog fails to
// carry over would be lost by such a save, so the posted fields are compared one by one.
TEST_F(CouponListTest, EditShowsTheFetchedCouponAndSavesItBack) {
    FillList(ThreeCoupons);
    Form->lvwItems->topLevelItem(2)->setSelected(true);
    Server.QueueReplies(ScriptPath,
                        {TScriptedReply::Text(QByteArray(FullRecord).replace("\\r\\n", "\r\n")),
                         TScriptedReply::Text("OK")});
    Server.SetReply(ScriptPath, ThreeCoupons);
    QString caption, name, date;
    // Has to be registered before the click below, because the click does not return until the
    // dialog is closed. The captured strings live outside the function, so they can be checked
    // afterwards.
    OnNextModalDialog([&] {
        auto* dialog = qobject_cast<TfrmCoupon*>(QApplication::activeModalWidget());
        // Leaves only this function, not the test.
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        name = dialog->edtCouponName->text();
        date = dialog->edtDate->text();
        dialog->btnOk->click();
    });
    Form->bsSkinButton6->click();
    EXPECT_EQ(caption, "Edit Coupon");
    EXPECT_EQ(name, "Third, with comma");
    EXPECT_EQ(date, "07/09/2008");
    ASSERT_EQ(Posts().size(), 3);
    EXPECT_EQ(Posts()[0], TFields({{"action", "9"}, {"coupid", "12"}, {"end", ""}}));
    const TFields saved = Posts()[1];
    // Twelve fields: the action, ten values of the coupon and the closing "end". The checks below
    // go by position.
    ASSERT_EQ(saved.size(), 12);
    EXPECT_EQ(saved[0].second, "3");
    EXPECT_EQ(saved[1], (QPair<QByteArray, QByteArray>("coupid", "12")));
    EXPECT_EQ(saved[3].second, "Third, with comma");
    EXPECT_EQ(saved[4].second, "1");
    EXPECT_EQ(saved[5].second, "2");
    EXPECT_EQ(saved[6].second, "30");
    // The date was fetched as 2008-07-09, so this is the one value whose spelling changes on the
    // way back.
    EXPECT_EQ(saved[7].second, "2008-7-9");
    EXPECT_EQ(saved[8].second, "http://shop.example/o?a=1&b=2");
    EXPECT_EQ(saved[9].second, "one \"two\"\r\nthree");
    EXPECT_EQ(ActionOf(Posts()[2]), "5");
}

// A bare "OK" without a record means that the coupon is gone. The single post shows that nothing
// was saved or reloaded, and the user is told nothing.
TEST_F(CouponListTest, EditOfACouponTheServerLacksOpensNothing) {
    FillList(ThreeCoupons);
    Form->lvwItems->topLevelItem(0)->setSelected(true);
    Server.SetReply(ScriptPath, "OK");
    Form->bsSkinButton6->click();
    EXPECT_EQ(Posts().size(), 1);
    EXPECT_TRUE(Messages.Texts().isEmpty());
}

TEST_F(CouponListTest, AddedCouponReloadsTheList) {
    // The empty reply goes to the GET that precedes an add, whose body does not matter; "OK" then
    // confirms the coupon, and the standing reply serves the reload.
    Server.QueueReplies(ScriptPath, {TScriptedReply::Text(""), TScriptedReply::Text("OK")});
    Server.SetReply(ScriptPath, ThreeCoupons);
    OnNextModalDialog([] {
        auto* dialog = qobject_cast<TfrmCoupon*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Add Coupon");
        dialog->edtCouponName->setText("New");
        dialog->edtCouponCode->setText("NEWCODE");
        dialog->edtURL->setText("http://shop.example/order");
        dialog->btnOk->click();
    });
    Form->bsSkinButton5->click();
    // Two posts from three requests, as the opening GET is not counted.
    ASSERT_EQ(Posts().size(), 2);
    EXPECT_EQ(ActionOf(Posts()[0]), "2");
    EXPECT_EQ(ActionOf(Posts()[1]), "5");
    EXPECT_EQ(Rows().size(), 3);
}

// Checks all requests rather than the posts, so the GET that comes before an add must not have
// been sent either.
TEST_F(CouponListTest, CancelledAddSendsNothing) {
    OnNextModalDialog(
        [] { qobject_cast<TfrmCoupon*>(QApplication::activeModalWidget())->btnCancel->click(); });
    Form->bsSkinButton5->click();
    EXPECT_TRUE(Server.Requests().isEmpty());
}

} // namespace
