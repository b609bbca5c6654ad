/*
 * Exercises the dialog that adds or edits a coupon, with a main form behind it whose requests go
 * to the fixture's local server. The tests set the widgets directly, run the Ok step or the code
 * generator, and then look at the recorded messages, the posted fields and the dialog's result. A
 * dialog starts in add mode; ShowCoupon fills it from a quoted record and turns it into an edit.
 * CollectFields is the way back, from widgets to the text forms that the script takes. RandomCode
 * is tested on its own at the end.
 */
#include "CouponFormFixture.h"
#include "FCoupon.h"
#include "FFormCode.h"
#include "PasteBoxes.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// The fields in order: id, code, name, expired flag, expiry type, days, expiry date, order page,
// comments. It has no closing "^OK", which ShowCoupon does not need.
const QString Record = R"("12","CCC","Third","1","3","30","2008-07-09","http://o","c")";

class CouponDialogTest : public CouponForm {
  protected:
    // Sets no order page, which the Ok step would ask for; the fields can be collected without
    // one.
    void Fill(TfrmCoupon& Dialog) {
        Dialog.edtCouponName->setText("Name");
        Dialog.edtCouponCode->setText("CODE");
    }
};

struct OkCase {
    const char* Name;
    bool Editing;
    QString CouponName, Code;
    QByteArray Reply;
    QString Message; // empty: the dialog closes with OK
    // Last and with a default, so a case names an order page only when that is what it tests.
    QString OrderPage = "http://shop.example/order";
};

const QString NoCodeMessage = "Please provide a Coupon Code.";
const QString NoOrderPageMessage =
    "Please provide a Discounted Order Page address starting with http:// or https://.";

void PrintTo(const OkCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class OkStepTest : public CouponDialogTest, public ::testing::WithParamInterface<OkCase> {};

// The dialog may close with OK only if no message was shown. A case with a message must leave it
// unaccepted, with the typed name still in its box.
TEST_P(OkStepTest, ClosesOnlyWhenTheServerTookTheCoupon) {
    const OkCase& c = GetParam();
    Server.SetReply(ScriptPath, c.Reply);
    TfrmCoupon dialog(*Form);
    // Has to come before the fields are set, because the record would overwrite them.
    if (c.Editing) {
        ASSERT_TRUE(dialog.ShowCoupon(Record));
    }
    dialog.edtCouponName->setText(c.CouponName);
    dialog.edtCouponCode->setText(c.Code);
    dialog.edtURL->setText(c.OrderPage);
    dialog.show();
    // Puts the focus somewhere else first, so that finding it in a field afterwards proves the Ok
    // step moved it there.
    dialog.btnOk->setFocus();
    // Called directly, without exec(), so nothing waits for the dialog to close.
    dialog.btnOkClick();
    EXPECT_EQ(Messages.Texts(), c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
    // Messages about a missing or unusable entry, with the field the user must return to. A
    // message that is not listed here gets no check of focus or requests.
    const QHash<QString, QWidget*> fieldOfMessage{
        {"Please provide a Coupon Name.", dialog.edtCouponName},
        {NoCodeMessage, dialog.edtCouponCode},
        {NoOrderPageMessage, dialog.edtURL}};
    if (fieldOfMessage.contains(c.Message)) {
        EXPECT_EQ(dialog.focusWidget(), fieldOfMessage[c.Message]);
        EXPECT_TRUE(Server.Requests().isEmpty());
    }
    // A QDialog that has not been closed reports 0, which equals Rejected, so this also covers the
    // dialog that stays open.
    EXPECT_EQ(dialog.result(), c.Message.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(dialog.edtCouponName->text(), c.CouponName);
}

// The name is checked before the code: with both empty, the name's message appears. Blanks alone
// are accepted as a name but not as a code. The order page needs http or https in any letter case
// and a host, and may hold no blanks or control characters, not even a blank in front. For a name
// with several unusual letters the message names the first that cannot be held. The same reply
// reads differently by mode: "EXIST RECORD" means a taken code when adding and a general failure
// when editing.
INSTANTIATE_TEST_SUITE_P(
    Replies, OkStepTest,
    ::testing::Values(
        OkCase{"BothEmpty", false, "", "", "OK", "Please provide a Coupon Name."},
        OkCase{"CodeEmpty", false, "Name", "", "OK", NoCodeMessage},
        OkCase{"BlankNameIsNotEmpty", false, " ", "CODE", "OK", ""},
        // A visitor's empty code would match it.
        OkCase{"BlankCode", false, "Name", "  ", "OK", NoCodeMessage},
        OkCase{"BlankCodeEdited", true, "Name", " \t", "OK", NoCodeMessage},
        OkCase{"CodeInBlanks", false, "Name", " CODE ", "OK", ""},
        OkCase{"NoOrderPage", false, "Name", "CODE", "OK", NoOrderPageMessage, ""},
        OkCase{"OrderPageWithoutScheme", false, "Name", "CODE", "OK", NoOrderPageMessage,
               "shop.example/order"},
        OkCase{"OrderPageOfOtherScheme", true, "Name", "CODE", "OK", NoOrderPageMessage,
               "ftp://shop.example/order"},
        OkCase{"OrderPageWithoutHost", false, "Name", "CODE", "OK", NoOrderPageMessage,
               "https:///order"},
        OkCase{"OrderPageInBlanks", false, "Name", "CODE", "OK", NoOrderPageMessage,
               " http://shop.example/order"},
        OkCase{"OrderPageWithBlankInside", false, "Name", "CODE", "OK", NoOrderPageMessage,
               "http://shop.example/my order"},
        OkCase{"OrderPageWithControlCharacter", false, "Name", "CODE", "OK", NoOrderPageMessage,
               "http://shop.example/\x7f"},
        OkCase{"SecureOrderPage", false, "Name", "CODE", "OK", "",
               "HTTPS://Shop.Example:8443/order?a=1#b"},
        OkCase{"Added", false, "Name", "CODE", "OK", ""},
        OkCase{"LetterTheCodePageLacks", false, QString::fromUtf8("\u0141\u00f3d\u017a"), "CODE",
               "OK", QString::fromUtf8("The coupon cannot hold the character \"\u0141\".")},
        OkCase{"CodeExists", false, "Name", "CODE", "EXIST RECORD",
               "This coupon code already exists. Please enter a new code."},
        OkCase{"AddFailed", false, "Name", "CODE", "BAD",
               "There is a trouble adding this coupon, please check your settings and your "
               "internet connection."},
        OkCase{"KeyRefused", false, "Name", "CODE", "DENIED", KeyRefusedMessage},
        OkCase{"Saved", true, "Name", "CODE", "OK", ""},
        OkCase{"NoSuchCoupon", true, "Name", "CODE", "DON'T EXIST RECORD",
               "This coupon code don't exists. Please close the edit windows and try again."},
        OkCase{"EditFailed", true, "Name", "CODE", "EXIST RECORD",
               "There is a trouble editing this coupon, please check your settings and your "
               "internet connection."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The helper returns a list of boxes, so comparing with an empty list makes a failure show which
// ones are at fault.
TEST_F(CouponDialogTest, EveryMultiLineBoxPastesPlainText) {
    TfrmCoupon coupon(*Form);
    EXPECT_EQ(BoxesWithQtPaste(&coupon), QStringList());
    TfrmFormCode code(*Form);
    EXPECT_EQ(BoxesWithQtPaste(&code), QStringList());
}

// Two tries on one dialog: first with both fields empty, then with a name and still no code.
// Neither may reach the server, not even with the GET that precedes an add.
TEST_F(CouponDialogTest, EmptyNameOrCodeSendsNothing) {
    TfrmCoupon dialog(*Form);
    dialog.btnOkClick();
    dialog.edtCouponName->setText("x");
    dialog.btnOkClick();
    EXPECT_TRUE(Server.Requests().isEmpty());
}

// Enter in a field means "Ok", never a code draw from the server.
TEST_F(CouponDialogTest, EnterInAFieldRunsTheOkStep) {
    TfrmCoupon dialog(*Form);
    // Needed for the key to work: QDialog passes Enter on to its default button only while that
    // button is visible.
    dialog.show();
    dialog.edtCouponName->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog.edtCouponName, &enter);
    // The message about the name is the sign that the Ok step ran; a code draw would have sent a
    // request instead.
    EXPECT_EQ(Messages.Texts(), QStringList{"Please provide a Coupon Name."});
    EXPECT_TRUE(Server.Requests().isEmpty());
}

TEST_F(CouponDialogTest, TabLeavesTheCommentsAndTypesNothing) {
    TfrmCoupon dialog(*Form);
    // The event carries the tab character as its text, which a plain text box inserts unless Tab
    // is set to change the focus.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    QApplication::sendEvent(dialog.memComments, &tab);
    EXPECT_EQ(dialog.memComments->toPlainText(), "");
}

// Checks the untouched dialog twice, as widgets and as collected fields. The empty id marks a
// coupon that the server does not know yet, and the creation date is today's in the script's
// unpadded form.
TEST_F(CouponDialogTest, NewCouponStartsAsDesigned) {
    TfrmCoupon dialog(*Form);
    EXPECT_EQ(dialog.windowTitle(), "Add Coupon");
    EXPECT_TRUE(dialog.rbtOneUse->isChecked());
    EXPECT_EQ(dialog.edtDays->value(), 1);
    EXPECT_EQ(dialog.edtDate->date(), QDate::currentDate());
    const TCouponFields fields = dialog.CollectFields();
    EXPECT_EQ(fields.Id, "");
    EXPECT_EQ(fields.Expired, "0");
    EXPECT_EQ(fields.ExpiryType, "1");
    EXPECT_EQ(fields.Days, "1");
    EXPECT_EQ(fields.CreateDate, CouponDate(QDate::currentDate()));
}

// Expiry type "2" belongs to the choice by days, yet the date is collected as well. The order page
// comes out with its blanks, as CollectFields does not trim or check it; that is left to the Ok
// step. The text box holds a bare line feed, which goes out as carriage return and line feed.
TEST_F(CouponDialogTest, FieldsGoOutInTheScriptsForms) {
    TfrmCoupon dialog(*Form);
    Fill(dialog);
    dialog.chkEpired->setChecked(true);
    dialog.rbtByDays->setChecked(true);
    dialog.edtDays->setValue(45);
    dialog.edtDate->setDate(QDate(2008, 7, 9));
    dialog.edtURL->setText(" http://o ");
    dialog.memComments->setPlainText("one\ntwo");
    const TCouponFields fields = dialog.CollectFields();
    EXPECT_EQ(fields.Expired, "1");
    EXPECT_EQ(fields.ExpiryType, "2");
    EXPECT_EQ(fields.Days, "45");
    EXPECT_EQ(fields.ExpiryDate, "2008-7-9");
    EXPECT_EQ(fields.OrderURL, " http://o ");
    EXPECT_EQ(fields.Comments, "one\r\ntwo");
}

TEST_F(CouponDialogTest, RecordFillsEveryField) {
    TfrmCoupon dialog(*Form);
    // The quotes of the comments close before the line break, so the break ends the record and the
    // "c" after it is a record of its own. That is why the comments are expected to be a, "b" and
    // no more.
    ASSERT_TRUE(dialog.ShowCoupon(
        R"("12","CCC","Third, with ""comma""","1","3","30","2008-07-09","http://o","a, ""b""")"
        "\r\nc"));
    EXPECT_EQ(dialog.windowTitle(), "Edit Coupon");
    EXPECT_TRUE(dialog.EditMode());
    EXPECT_EQ(dialog.CouponID, "12");
    EXPECT_EQ(dialog.edtCouponCode->text(), "CCC");
    EXPECT_EQ(dialog.edtCouponName->text(), "Third, with \"comma\"");
    EXPECT_TRUE(dialog.chkEpired->isChecked());
    EXPECT_TRUE(dialog.rbtByDate->isChecked());
    EXPECT_EQ(dialog.edtDays->value(), 30);
    EXPECT_EQ(dialog.edtDate->date(), QDate(2008, 7, 9));
    // Month first, because the fixture sets the US locale; the German test below expects another
    // order for the same date.
    EXPECT_EQ(dialog.edtDate->text(), "07/09/2008");
    EXPECT_EQ(dialog.edtURL->text(), "http://o");
    // Setting the text of a QLineEdit leaves the cursor at the end, which would scroll a long
    // address to its tail.
    EXPECT_EQ(dialog.edtURL->cursorPosition(), 0) << "the address shows from its start";
    EXPECT_EQ(dialog.CollectFields().Comments, "a, \"b\"");
    EXPECT_EQ(dialog.CollectFields().Id, "12");
}

// Here the line break lies inside the quotes and so belongs to the field. It must survive the way
// through the text box, which keeps line feeds only, and come back as both characters. The record
// also shows that a closing "^OK" is accepted.
TEST_F(CouponDialogTest, CommentsKeepTheirLineBreaks) {
    TfrmCoupon dialog(*Form);
    ASSERT_TRUE(dialog.ShowCoupon(R"("1","C","N","0","1","0","2008-07-09","","one)"
                                  "\r\ntwo\"^OK"));
    EXPECT_EQ(dialog.CollectFields().Comments, "one\r\ntwo");
}

TEST_F(CouponDialogTest, ExpiryDateStaysWhateverTheDateOrder) {
    // Set before the dialog is built, so that its date field is made for this locale. The
    // fixture's TearDown puts the system's locale back.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TfrmCoupon dialog(*Form);
    ASSERT_TRUE(dialog.ShowCoupon(Record));
    EXPECT_EQ(dialog.edtDate->date(), QDate(2008, 7, 9));
    EXPECT_EQ(dialog.edtDate->text(), "09.07.2008");
    // What is sent does not follow the display: "09.07.2008" on screen is still "2008-7-9" for the
    // script.
    EXPECT_EQ(dialog.CollectFields().ExpiryDate, "2008-7-9");
}

// Type "0" belongs to none of the three buttons, so all are cleared and an empty type is sent
// rather than a made-up one.
TEST_F(CouponDialogTest, UnknownExpiryTypeSelectsNoneAndSendsNone) {
    TfrmCoupon dialog(*Form);
    ASSERT_TRUE(dialog.ShowCoupon(R"("1","C","N","0","0","5","2008-07-09","u","c")"));
    EXPECT_FALSE(dialog.rbtOneUse->isChecked());
    EXPECT_FALSE(dialog.rbtByDays->isChecked());
    EXPECT_FALSE(dialog.rbtByDate->isChecked());
    EXPECT_EQ(dialog.CollectFields().ExpiryType, "");
    // Clearing all buttons must not cost them their exclusiveness: choosing the second still has
    // to release the first.
    dialog.rbtByDays->setChecked(true);
    dialog.rbtByDate->setChecked(true);
    EXPECT_FALSE(dialog.rbtByDays->isChecked());
}

class UnreadableRecordTest : public CouponDialogTest,
                             public ::testing::WithParamInterface<const char*> {};

// The title must stay that of a new coupon, so a refused record does not leave the dialog looking
// like an edit.
TEST_P(UnreadableRecordTest, OpensNothing) {
    TfrmCoupon dialog(*Form);
    EXPECT_FALSE(dialog.ShowCoupon(QString::fromUtf8(GetParam())));
    EXPECT_EQ(dialog.windowTitle(), "Add Coupon");
}

// One defect per record: eight fields instead of nine, days that are not a number, slashes in the
// date, 30 February, and no text at all.
INSTANTIATE_TEST_SUITE_P(Records, UnreadableRecordTest,
                         ::testing::Values(R"("1","C","N","0","1","5","2008-07-09","u")",
                                           R"("1","C","N","0","1","five","2008-07-09","u","c")",
                                           R"("1","C","N","0","1","5","2008/07/09","u","c")",
                                           R"("1","C","N","0","1","5","2008-02-30","u","c")", ""));

TEST_F(CouponDialogTest, GenerateDrawsUntilTheServerCallsACodeFree) {
    // Queued replies are used up before the standing one, so the first two codes are reported
    // taken and the third free.
    Server.QueueReplies(
        ScriptPath, {TScriptedReply::Text("EXIST RECORD"), TScriptedReply::Text("EXIST RECORD")});
    Server.SetReply(ScriptPath, "DON'T EXIST RECORD");
    TfrmCoupon dialog(*Form);
    dialog.edtCouponCode->setText("typed");
    dialog.btnGenCode->click();
    // One request per draw. The code in the box must be the one sent last, since the earlier two
    // were refused.
    ASSERT_EQ(Posts().size(), 3);
    EXPECT_EQ(Posts()[2][0].second, "8");
    EXPECT_EQ(QString::fromLatin1(Posts()[2][1].second), dialog.edtCouponCode->text());
    EXPECT_TRUE(Messages.Texts().isEmpty());
}

// A failed request reads as "code does not exist", so the first draw is accepted and the user
// still gets a six-letter code without a connection.
TEST_F(CouponDialogTest, GenerateWithTheServerAwayTakesTheFirstCode) {
    Form->SiteURL = "http://127.0.0.1:9/shop";
    TfrmCoupon dialog(*Form);
    dialog.btnGenCode->click();
    EXPECT_EQ(dialog.edtCouponCode->text().size(), 6);
}

// The limit on tries keeps a server that calls every code taken from holding the program in a
// loop. The code typed before must then survive, with one warning to explain it.
TEST_F(CouponDialogTest, GenerateGivesUpWhenEveryCodeIsTaken) {
    Server.SetReply(ScriptPath, "EXIST RECORD");
    TfrmCoupon dialog(*Form);
    dialog.edtCouponCode->setText("typed");
    dialog.btnGenCode->click();
    EXPECT_EQ(Posts().size(), TfrmCoupon::MaxCodeTries);
    EXPECT_EQ(dialog.edtCouponCode->text(), "typed");
    ASSERT_EQ(Messages.Messages().size(), 1);
    EXPECT_EQ(Messages.Messages().first().Type, mtWarning);
}

struct RandomCodeCase {
    int N;
    int Length;
};

void PrintTo(const RandomCodeCase& Case, std::ostream* Out) {
    *Out << "N=" << Case.N;
}

class RandomCodeTest : public ::testing::TestWithParam<RandomCodeCase> {};

// The length is N + 1, so 5 gives six letters and -1 gives none. The letters run from A to Y, 25
// in all, with Z never drawn.
TEST_P(RandomCodeTest, GivesNPlusOneLettersFromAToY) {
    QSet<QChar> seen;
    for (int draw = 0; draw < 200; ++draw) {
        const QString code = RandomCode(GetParam().N);
        ASSERT_EQ(code.size(), GetParam().Length);
        for (QChar c : code) {
            ASSERT_GE(c, u'A');
            ASSERT_LE(c, u'Y');
            seen.insert(c);
        }
    }
    // Guards against a generator stuck on a few letters. Even at one letter per code, 200 draws
    // from 25 letters are very unlikely to show fewer than 21 of them; at length 0 nothing is
    // seen, so the check is skipped.
    if (GetParam().Length > 0) {
        EXPECT_GT(seen.size(), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, RandomCodeTest,
                         ::testing::Values(RandomCodeCase{5, 6}, RandomCodeCase{0, 1},
                                           RandomCodeCase{-1, 0}));

} // namespace
