/*
 * Drives TCouponActions against a local HTTP server and checks both ends: the fields and headers
 * that arrive, and the value made from the reply word. The fixture points the settings at that
 * server, each test sets a reply for the script's path, calls an action and then inspects the
 * recorded requests. Tables of cases cover the reply words and the ways a request can fail. The
 * remaining tests need no server: they feed text straight to the readers of quoted records and
 * rows, time the record reader on long replies, and check the date and key helpers.
 */
#include "LinearGrowth.h"
#include "LocalHttpServer.h"
#include "QtPrinters.h"
#include "UCouponActions.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TFields = QList<QPair<QByteArray, QByteArray>>;

const QByteArray ScriptPath = "/shop/couponsactions.php";

// The values are picked to be awkward in transit: a comma, quotes and a final blank in the name,
// "&" and "=" in the address, a line break in the comments. CouponFields repeats them literally,
// so a change here needs the same change there.
TCouponFields SampleCoupon(const QString& Id) {
    return {.Id = Id,
            .Code = "KQWEBT",
            .Name = "Spring, \"sale\" ",
            .Expired = "0",
            .ExpiryType = "3",
            .Days = "7",
            .ExpiryDate = "2008-7-9",
            .OrderURL = "http://shop.example/order?a=1&b=2",
            .Comments = "line one\r\nline two",
            .CreateDate = "2026-12-31"};
}

// Expected form of a posted coupon. Lists compare position by position, so the order of the pairs
// is part of the test. An added coupon still sends "coupid", with an empty value, and the empty
// "end" field closes the form.
TFields CouponFields(const QByteArray& Action, const QByteArray& Id) {
    return {{"action", Action},
            {"coupid", Id},
            {"coupcode", "KQWEBT"},
            {"coupname", "Spring, \"sale\" "},
            {"coupexpired", "0"},
            {"coupexpirtype", "3"},
            {"coupexpirdays", "7"},
            {"coupexpirdate", "2008-7-9"},
            {"couponorderurl", "http://shop.example/order?a=1&b=2"},
            {"couponcomments", "line one\r\nline two"},
            {"coupcreatedate", "2026-12-31"},
            {"end", ""}};
}

class CouponActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // No final slash here: the request address is joined with one, giving
        // "/shop/couponsactions.php", which must equal ScriptPath for the replies to be found.
        Settings.SiteURL = Server.Url("/shop");
        Settings.ActionsScript = "couponsactions.php";
        Settings.ActionKey = "k3y";
    }

    // Leaves out the GET that AddCoupon makes before it posts, so a test can expect one entry per
    // action whether or not the action fetches first.
    QList<TRecordedRequest> Posts() const {
        QList<TRecordedRequest> posts;
        for (const TRecordedRequest& request : Server.Requests())
            if (request.Method == "POST")
                posts << request;
        return posts;
    }

    TLocalHttpServer Server;
    THttpClient Client;
    TCouponSettings Settings;
    // Declared last because it is built from Client and Settings, and members are constructed in
    // declaration order. It is built before SetUp fills Settings, so the tests rely on it seeing
    // later changes to them.
    TCouponActions Actions{Client, Settings};
};

struct ActionCase {
    const char* Name;
    // Returning text lets one table hold actions with different result types: "True" or "False"
    // for a bool, digits for the add and edit codes, and "True:" plus the record for GetCoupon.
    std::function<QString(TCouponActions&)> Run; // the routine's result as text
    TFields Fields;
    QByteArray Reply;
    QString Result;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ActionCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ActionCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

QString Text(bool Value) {
    return Value ? "True" : "False";
}

const auto CheckServer = [](TCouponActions& A) { return Text(A.CheckServer()); };
const auto AddCoupon = [](TCouponActions& A) {
    return QString::number(A.AddCoupon(SampleCoupon("")));
};
const auto EditCoupon = [](TCouponActions& A) {
    return QString::number(A.EditCoupon(SampleCoupon("12")));
};
const auto DeleteCoupons = [](TCouponActions& A) { return Text(A.DeleteCoupons("4,9,12")); };
const auto CodeExists = [](TCouponActions& A) { return Text(A.CouponCodeExists("AB,C\"")); };
const auto GetCoupon = [](TCouponActions& A) {
    // A starting value that no reply contains shows whether the action wrote to its output:
    // "False:OK" means it did, "False:unchanged" that it did not.
    QString record = "unchanged";
    return Text(A.GetCoupon("7", record)) + ":" + record;
};

const TFields CheckFields{{"action", "1"}, {"end", ""}};
const TFields DeleteFields{{"action", "4"}, {"coupdeleteids", "4,9,12"}, {"end", ""}};
const TFields ExistsFields{{"action", "8"}, {"coupcode", "AB,C\""}, {"end", ""}};
const TFields GetFields{{"action", "9"}, {"coupid", "7"}, {"end", ""}};
// Nine quoted fields without the closing "^OK". The month and day have leading zeros here, while
// the dates sent to the script have none.
const QByteArray Record =
    "\"7\",\"KQWEBT\",\"Spring\",\"0\",\"1\",\"0\",\"2008-07-09\",\"u\",\"c\"";

class ActionTest : public CouponActionsTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionTest, SendsItsFieldsInOrderAndReadsTheReplyWord) {
    const ActionCase& c = GetParam();
    // The reply belongs to the path, not to a method, so AddCoupon's opening GET receives it too.
    Server.SetReply(ScriptPath, c.Reply);
    EXPECT_EQ(c.Run(Actions), c.Result);
    // Fatal on purpose: first() on an empty list is not allowed.
    ASSERT_EQ(Posts().size(), 1);
    // A copy, since the list that Posts() returns is gone at the end of this statement.
    const TRecordedRequest post = Posts().first();
    EXPECT_EQ(post.Fields(), c.Fields);
    // Only the start is compared, because the multipart boundary follows the type.
    EXPECT_TRUE(post.Header("Content-Type").startsWith("multipart/form-data"));
    EXPECT_EQ(post.Header(ActionKeyHeader), "k3y");
}

// Reply words must match exactly: "ok", "OK " and "OK" with a line break all count as failure.
// Adding gives 1 for "OK", 2 for "EXIST RECORD" and 0 otherwise; editing gives 2 for "DON'T EXIST
// RECORD" instead, so the word that means "taken" to one is a plain failure to the other.
// GetCoupon cuts the closing "^OK" from the record. A bare "OK" means no such coupon: the result
// is false although the output was written.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionTest,
    ::testing::Values(
        ActionCase{"CheckOk", CheckServer, CheckFields, "OK", "True"},
        ActionCase{"CheckOkWithLineBreak", CheckServer, CheckFields, "OK\r\n", "False"},
        ActionCase{"CheckLowerCase", CheckServer, CheckFields, "ok", "False"},
        ActionCase{"AddOk", AddCoupon, CouponFields("2", ""), "OK", "1"},
        ActionCase{"AddExists", AddCoupon, CouponFields("2", ""), "EXIST RECORD", "2"},
        ActionCase{"AddOther", AddCoupon, CouponFields("2", ""), "DON'T EXIST RECORD", "0"},
        ActionCase{"EditOk", EditCoupon, CouponFields("3", "12"), "OK", "1"},
        ActionCase{"EditMissing", EditCoupon, CouponFields("3", "12"), "DON'T EXIST RECORD", "2"},
        ActionCase{"EditOther", EditCoupon, CouponFields("3", "12"), "EXIST RECORD", "0"},
        ActionCase{"DeleteOk", DeleteCoupons, DeleteFields, "OK", "True"},
        ActionCase{"DeleteOther", DeleteCoupons, DeleteFields, "OK ", "False"},
        ActionCase{"CodeExists", CodeExists, ExistsFields, "EXIST RECORD", "True"},
        ActionCase{"CodeFree", CodeExists, ExistsFields, "DON'T EXIST RECORD", "False"},
        ActionCase{"GetRecord", GetCoupon, GetFields, Record + "^OK", "True:" + Record},
        ActionCase{"GetNoSuchCoupon", GetCoupon, GetFields, "OK", "False:OK"},
        ActionCase{"GetFailed", GetCoupon, GetFields, "BAD", "False:unchanged"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Two requests in a fixed order: a GET with an empty body, then the POST that carries the coupon.
TEST_F(CouponActionsTest, AddFetchesTheScriptBeforePosting) {
    Server.SetReply(ScriptPath, "OK");
    EXPECT_EQ(Actions.AddCoupon(SampleCoupon("")), 1);
    ASSERT_EQ(Server.Requests().size(), 2);
    EXPECT_EQ(Server.Requests()[0].Method, "GET");
    EXPECT_EQ(Server.Requests()[0].Body, "");
    EXPECT_EQ(Server.Requests()[1].Method, "POST");
}

TEST_F(CouponActionsTest, AddWhoseFetchFailsPostsNothing) {
    // The status 500 already meets the GET, so the body "OK" does not help and the POST is never
    // tried: one request in all and the result 0.
    Server.SetReply(ScriptPath, "OK", 500);
    EXPECT_EQ(Actions.AddCoupon(SampleCoupon("")), 0);
    EXPECT_EQ(Server.Requests().size(), 1);
    EXPECT_TRUE(Posts().isEmpty());
}

struct FailureCase {
    const char* Name;
    TScriptedReply Reply;
};

void PrintTo(const FailureCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class FailedRequestTest : public CouponActionsTest,
                          public ::testing::WithParamInterface<FailureCase> {};

// A request that fails in transport or status must look to callers like the reply word for
// failure. That word is "BAD" unless the caller passes another, as the third argument of the
// second Send does.
TEST_P(FailedRequestTest, BehavesLikeTheFailureWord) {
    Server.SetReply(ScriptPath, GetParam().Reply);
    // Keeps the stalled case short; with the usual 60000 ms each silent request would hold the
    // test for a minute.
    Actions.ReadTimeout = 200;
    EXPECT_EQ(Actions.Send(caListCoupons), "BAD");
    EXPECT_EQ(Actions.Send(caCodeExists, {{"coupcode", "X"}}, "DON'T EXIST RECORD"),
              "DON'T EXIST RECORD");
    EXPECT_FALSE(Actions.CouponCodeExists("X"));
    EXPECT_EQ(Actions.EditCoupon(SampleCoupon("1")), 0);
    // A failed fetch must leave the caller's text alone, so the later comparison looks for this
    // value.
    QString record = "kept";
    EXPECT_FALSE(Actions.GetCoupon("1", record));
    EXPECT_EQ(record, "kept");
}

// The bodies are words that would mean success if status or completeness were ignored: a 404 or a
// cut-off reply saying "EXIST RECORD" would otherwise make CouponCodeExists true.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedRequestTest,
    ::testing::Values(FailureCase{"ServerError", TScriptedReply::Text("OK", 500)},
                      FailureCase{"NotFound", TScriptedReply::Text("EXIST RECORD", 404)},
                      FailureCase{"Dropped", TScriptedReply::Dropped()},
                      FailureCase{"Truncated", TScriptedReply::Truncated("EXIST RECORD")},
                      FailureCase{"Stalled", TScriptedReply::Silent()}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(CouponActionsTest, StalledServerEndsInTheReadTimeoutWhichStays) {
    Server.SetReply(ScriptPath, TScriptedReply::Silent());
    Actions.ReadTimeout = 300;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Actions.CheckServer());
    // A loose bound: far above the 300 ms asked for, so a slow machine passes, and far below the
    // default minute, so an ignored setting fails.
    EXPECT_LT(clock.elapsed(), 5000);
    // The action leaves its timeout on the client, so whoever shares that client gets it for later
    // requests.
    EXPECT_EQ(Client.ReadTimeout(), 300);
}

TEST_F(CouponActionsTest, EveryActionSetsTheLongReadTimeoutOnTheSharedClient) {
    Server.SetReply(ScriptPath, "OK");
    // Would be too short to rely on; the action replaces it with its own default of 60000 ms
    // before it sends.
    Client.SetReadTimeout(5);
    EXPECT_TRUE(Actions.CheckServer());
    EXPECT_EQ(Client.ReadTimeout(), 60000);
}

// The address is joined without tidying: "/shop/" plus "/" plus the script name gives two slashes,
// and the server must see them both.
TEST_F(CouponActionsTest, SiteAddressWithAFinalSlashKeepsBothSlashes) {
    Settings.SiteURL = Server.Url("/shop/");
    Server.SetReply("/shop//couponsactions.php", "OK");
    EXPECT_EQ(Actions.RequestURL(), Server.Url("/shop//couponsactions.php"));
    EXPECT_TRUE(Actions.CheckServer());
    EXPECT_EQ(Server.Requests().first().Path, "/shop//couponsactions.php");
}

// With nothing before the slash the address has no host. The actions report this through their
// normal failure values, false and 0.
TEST_F(CouponActionsTest, EmptySiteAddressFails) {
    Settings.SiteURL = "";
    EXPECT_EQ(Actions.RequestURL(), "/couponsactions.php");
    EXPECT_FALSE(Actions.CheckServer());
    EXPECT_EQ(Actions.AddCoupon(SampleCoupon("")), 0);
}

struct ReadCase {
    const char* Name;
    QString Reply;
    QList<QStringList> Records;
};

void PrintTo(const ReadCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class QuotedRecordListTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(QuotedRecordListTest, ReadsEveryFieldWhole) {
    EXPECT_EQ(ReadQuotedRecordList(GetParam().Reply), GetParam().Records);
}

// Records end at "^" or a line break, and runs of line breaks add no empty records. Inside quotes
// both are plain text, as is a comma. A doubled quote gives one quote, and a lone one that does
// not close its field is kept, so "5" screen" reads as 5" screen. The closing OK is dropped only
// at the end of the reply: "OK", a line break and then "1"^OK gives the two records OK and 1. A
// last record without an end mark still counts.
INSTANTIATE_TEST_SUITE_P(
    Replies, QuotedRecordListTest,
    ::testing::Values(
        ReadCase{"TwoCoupons",
                 R"("7","KQWEBT","Spring sale","0"^"8","LMNOPA","Summer","1"^OK)",
                 {{"7", "KQWEBT", "Spring sale", "0"}, {"8", "LMNOPA", "Summer", "1"}}},
        ReadCase{"Empty", "OK", {}},
        ReadCase{"LineBreakAfterTheEnd", "\"1\",\"a\"^OK\r\n", {{"1", "a"}}},
        ReadCase{"OneRecordWithoutItsEnd", R"("7","K","c")", {{"7", "K", "c"}}},
        ReadCase{"CommaInAField", R"("7","K","Sale, big","0"^OK)", {{"7", "K", "Sale, big", "0"}}},
        ReadCase{
            "QuoteCommaQuoteInAField", R"("7","K","a"",""b","0"^OK)", {{"7", "K", "a\",\"b", "0"}}},
        ReadCase{
            "DoubledQuotes", R"("7","K","the ""best""","0"^OK)", {{"7", "K", "the \"best\"", "0"}}},
        ReadCase{"LoneQuote", R"("9","K","5" screen","0"^OK)", {{"9", "K", "5\" screen", "0"}}},
        ReadCase{"CaretAndLineBreaksInAField",
                 "\"1\",\"a^b\",\"x\r\ny\",\"0\"^OK",
                 {{"1", "a^b", "x\r\ny", "0"}}},
        ReadCase{"EmptyFields", R"("","","","")", {{"", "", "", ""}}},
        ReadCase{"BareFields", "1,a,b,0^OK", {{"1", "a", "b", "0"}}},
        ReadCase{"RecordsOnLines", "\"1\",\"a\"\r\n\"2\",\"b\"^OK", {{"1", "a"}, {"2", "b"}}},
        ReadCase{"LineBreaksOnly", "\r\n\n\r", {}},
        ReadCase{"LineBreaksAroundTheEnd", "\"1\",\"a\"^\r\n\r\nOK\r\n\r\n", {{"1", "a"}}},
        ReadCase{"LineBreaksAfterTheLastRecord", "\"1\",\"a\"^\r\n\r\n", {{"1", "a"}}},
        ReadCase{"OkWithARecordAfterIt", "OK\r\n\"1\"^OK", {{"OK"}, {"1"}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Whole pieces only, rounded down, so no record is cut inside its quotes. For 16384 characters the
// 38-character CouponRecord is repeated 431 times, giving 16378.
QString Repeated(const QString& Piece, qsizetype Chars) {
    return Piece.repeated(Chars / Piece.size());
}

struct GrowthCase {
    const char* Name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    QString (*Reply)(qsizetype Chars);
};

void PrintTo(const GrowthCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class QuotedRecordListGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(QuotedRecordListGrowthTest, TimeGrowsLinearlyWithTheReply) {
    EXPECT_TRUE(GrowsLinearly([](int Times) {
        // The reply is built here and captured by the inner function, which then does nothing but
        // read it. Building the text therefore stays out of the work that is handed back.
        const QString reply = GetParam().Reply(Times * 16384);
        return [reply] { ReadQuotedRecordList(reply); };
    }));
}

// Holds a comma and doubled quotes so that the slower paths of a quoted field are taken as well.
// The final "^" lets copies be joined into a valid list.
const QString CouponRecord = R"("7","KQWEBT","Spring sale, ""7""","0"^)";

// Line breaks at the end of the reply are what slowed the reading down.
INSTANTIATE_TEST_SUITE_P(
    Shapes, QuotedRecordListGrowthTest,
    ::testing::Values(
        GrowthCase{"Records", [](qsizetype Chars) { return Repeated(CouponRecord, Chars) + "OK"; }},
        GrowthCase{"LineBreaks", [](qsizetype Chars) { return Repeated("\r\n", Chars); }},
        GrowthCase{
            "RecordsOnLines",
            [](qsizetype Chars) { return Repeated(CouponRecord + "\r\n\r\n", Chars) + "OK"; }},
        GrowthCase{"RecordsThenLineBreaks",
                   [](qsizetype Chars) {
                       // Half records, half line breaks, so both parts grow with the size asked
                       // for.
                       return Repeated(CouponRecord, Chars / 2) + Repeated("\r\n", Chars / 2);
                   }},
        GrowthCase{"LineBreaksAfterTheEnd",
                   [](qsizetype Chars) {
                       // The same halves with the end word between them, so the line breaks follow
                       // a finished list.
                       return Repeated(CouponRecord, Chars / 2) + "OK" +
                              Repeated("\r\n", Chars / 2);
                   }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A row takes its fields by position: id, code, name, flag. The id " 7 " loses its blanks, and the
// flag "1 " counts as expired in spite of the blank after it.
TEST(CouponRowsTest, TakesNameCodeFlagAndTrimmedId) {
    QList<TCouponRow> rows;
    ASSERT_TRUE(ReadCouponRows(R"(" 7 ","KQWEBT","Spring","1 "^"8","L","S","0"^OK)", rows));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Id, "7");
    EXPECT_EQ(rows[0].Code, "KQWEBT");
    EXPECT_EQ(rows[0].Name, "Spring");
    EXPECT_TRUE(rows[0].Expired);
    EXPECT_FALSE(rows[1].Expired);
}

// Reading stops at the second record, which has two fields instead of four. The row already read
// stays in the list, and the good record after the bad one is not reached, so a caller that gets
// false may still hold rows.
TEST(CouponRowsTest, ShortRecordFailsAndKeepsTheRowsBeforeIt) {
    QList<TCouponRow> rows;
    EXPECT_FALSE(ReadCouponRows(R"("7","K","N","0"^"8","L"^"9","M","O","0"^OK)", rows));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Id, "7");
}

// The script's date form has no padding: 9 July 2008 is "2008-7-9", and two-digit months and days
// stay whole.
TEST(CouponDateTest, MonthAndDayWithoutLeadingZeros) {
    EXPECT_EQ(CouponDate(QDate(2008, 7, 9)), "2008-7-9");
    EXPECT_EQ(CouponDate(QDate(2026, 12, 31)), "2026-12-31");
}

// 64 hexadecimal digits stand for 32 bytes. Two draws in a row must differ, which a fixed or badly
// seeded key would not.
TEST(ActionKeyTest, FreshKeysAreLongHexAndDiffer) {
    const QString first = NewActionKey();
    EXPECT_EQ(first.size(), 64);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]+$").match(first).hasMatch());
    EXPECT_NE(first, NewActionKey());
}

} // namespace
