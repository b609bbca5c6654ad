// The program against the real server script: PHP's web server running
// "couponsactions.php" on a private MariaDB, with the settings file the
// program wrote.
#include "CouponFormFixture.h"
#include "EventWait.h"
#include "ExternalTools.h"
#include "FCoupon.h"
#include "FFormCode.h"
#include "FSettings.h"
#include "FStatistics.h"
#include "MariaDbServer.h"
#include "PhpServer.h"
#include "QtPrinters.h"

#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Quotes, a dollar sign, a backslash and SQL text have to survive both the SQL that creates the
// user and the PHP settings file that the program writes.
const QString DbUser = "shop'user";
const QString DbPassword = R"(p'a"s$s\w'); DROP TABLE coupons; --)";

// A coupon the server accepts as it stands: not marked expired, valid until a date one year ahead.
// Tests change only the field they are about. Id stays empty because a new coupon has none yet.
TCouponFields Coupon(const QString& Code, const QString& Name) {
    return {.Id = "",
            .Code = Code,
            .Name = Name,
            .Expired = "0",
            .ExpiryType = "3",
            .Days = "12",
            .ExpiryDate = CouponDate(QDate::currentDate().addYears(1)),
            .OrderURL = "http://shop.example/order",
            .Comments = "",
            .CreateDate = CouponDate(QDate::currentDate())};
}

// The page where a visitor's browser ends, redirects followed.
struct TVisitorPage {
    // Stays 0 when a reply carries no HTTP status, as after a failed connection, so a test that
    // expects 200 or 503 fails then.
    int Status = 0;
    QString Url;
    QString Text;
};

// Visitors sending the same code at once, each from a browser of its own (one
// browser keeps to a few connections per host).
// Meanwhile runs while their requests are under way.
QList<TVisitorPage> Visit(const QString& ScriptURL, int Visitors, const QString& Code,
                          const std::function<void()>& Meanwhile = {}) {
    // The code is percent-encoded so that blanks, tabs and signs such as "&" arrive as typed and
    // cannot split the form.
    const QByteArray form = "coupcode=" + QUrl::toPercentEncoding(Code) + "&action=7&send=Submit";
    QNetworkRequest request{QUrl(ScriptURL)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // Shorter than the 150 seconds waited below, so a stuck request ends as a failed reply before
    // the wait gives up.
    request.setTransferTimeout(120000);
    // Each manager owns the reply it made, so the managers must live until the pages have been
    // read; both go when the function returns.
    std::vector<std::unique_ptr<QNetworkAccessManager>> browsers;
    QList<QNetworkReply*> replies;
    for (int i = 0; i < Visitors; ++i) {
        browsers.push_back(std::make_unique<QNetworkAccessManager>());
        replies << browsers.back()->post(request, form);
    }
    // The posts have been started but are carried on by the event loop, so a request made in
    // Meanwhile competes with them for the server.
    if (Meanwhile)
        Meanwhile();
    WaitFor(
        [&] {
            return std::all_of(replies.begin(), replies.end(),
                               [](auto* r) { return r->isFinished(); });
        },
        150000);
    // One page per visitor, in the order of posting. The address and status belong to the last
    // reply after redirects, which is how the tests tell the order page from the invalid page.
    QList<TVisitorPage> pages;
    for (QNetworkReply* reply : replies)
        pages << TVisitorPage{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                              reply->url().toString(), QString::fromLatin1(reply->readAll())};
    return pages;
}

class CouponServerTest : public CouponForm {
  protected:
    // The order matters: the user and the tables need the running database, the PHP server needs
    // the database's ini settings, and TypeSettings needs the PHP server's address. A failed
    // assertion stops the set-up at that step, and GoogleTest then skips the test body.
    void SetUp() override {
        CouponForm::SetUp();
        ASSERT_TRUE(Db.Running()) << Db.Error().toStdString();
        ASSERT_TRUE(Db.CreateUser(DbUser, DbPassword)) << Db.SqlError().toStdString();
        ASSERT_TRUE(Db.LoadSchema(SourceFile("programs/coupon/files/server/coupons.sql")))
            << Db.SqlError().toStdString();
        ASSERT_TRUE(QFile::copy(SourceFile("programs/coupon/files/server/couponsactions.php"),
                                SiteFile("couponsactions.php")));
        WriteSiteFile("thanks.html", "<p>Thanks for your order</p>");
        WriteSiteFile("invalid.html", "<p>That code is not valid</p>");
        Php = std::make_unique<TPhpServer>(Site.path(), QString(), Db.PhpIniSettings());
        ASSERT_TRUE(Php->Running()) << Php->Error().toStdString();
        TypeSettings();
    }

    // The user fills in the settings and uploads the scripts' settings file.
    void TypeSettings() {
        TfrmSettings dialog(*Form);
        dialog.edtSite->setText(Php->Url(""));
        dialog.edtHostname->setText("localhost");
        dialog.edtDatabase->setText(Db.Database());
        dialog.edtUsername->setText(DbUser);
        dialog.edtPassword->setText(DbPassword);
        dialog.edtInvalid->setText(Php->Url("/invalid.html"));
        dialog.btnOk->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        // QFile::copy does not overwrite, so a settings file left in the site folder would make
        // the copy fail.
        QFile::remove(SiteFile("coupsettings.php"));
        ASSERT_TRUE(QFile::copy(Folder.File("coupsettings.php"), SiteFile("coupsettings.php")));
    }

    QString SiteFile(const QString& Name) const { return Site.filePath(Name); }
    // Returns nothing because ASSERT_TRUE can only be used in a void function. An existing file of
    // that name is replaced, which the tests use to change the server's settings.
    void WriteSiteFile(const QString& Name, const QByteArray& Bytes) const {
        QFile file(SiteFile(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
    }

    // The query's output ends in a line feed, hence the trimming. A code that is not stored gives
    // an empty string.
    QString IdOf(const QString& Code) {
        return Db.Query("SELECT id FROM coupons WHERE code = " + TMariaDbServer::SqlString(Code))
            .trimmed();
    }

    // A visitor's code sent as the form would send it; the text of the page it leads to.
    QString UseCode(const QString& Code) { return VisitOnce(Code).Text; }
    TVisitorPage VisitOnce(const QString& Code) {
        return Visit(Php->Url("/couponsactions.php"), 1, Code)[0];
    }
    int Uses() { return Db.Query("SELECT COUNT(*) FROM couponuses").trimmed().toInt(); }

    // Members are destroyed in reverse order, so the PHP server goes first, then the site folder
    // it serves, then the database its scripts use. The "$" in the database name must come through
    // the PHP settings file unchanged, where a double-quoted string would read it as the start of
    // a variable.
    TMariaDbServer Db{"shop$coupons"};
    QTemporaryDir Site;
    std::unique_ptr<TPhpServer> Php;
};

// Sends one coupon full of quotes, separators of the reply format, line breaks and SQL through
// add, list, fetch, dialog and edit, and expects each value back unchanged. The "^" and the commas
// matter for the list reply, where they also separate records and fields.
TEST_F(CouponServerTest, HostileValuesMakeTheWholeRoundTrip) {
    TCouponFields hostile =
        Coupon(R"(SAVE'10"$^)",
               QString::fromUtf8(R"(Bob's "best" café €, $5 \ sale'); DROP TABLE coupons; --)"));
    hostile.OrderURL = "http://shop.example/order?a=1&b=$2";
    hostile.Comments = "one, \"two\"\r\n'three' ^ $x \\";
    ASSERT_TRUE(Form->CheckServer()) << Php->Log().toStdString();
    ASSERT_EQ(Form->AddCoupon(hostile), 1) << Php->Log().toStdString();
    // The same code a second time gives 2, which sets a code already taken apart from 1 for stored
    // and 0 for refused.
    EXPECT_EQ(Form->AddCoupon(hostile), 2);
    const QString id = IdOf(hostile.Code);
    ASSERT_TRUE(Form->RefreshCoupons());
    EXPECT_EQ(Rows(), QStringList{hostile.Name + "|" + hostile.Code + "|False|" + id});

    QString record;
    ASSERT_TRUE(Form->GetCoupon(id, record));
    TfrmCoupon dialog(*Form);
    ASSERT_TRUE(dialog.ShowCoupon(record)) << record.toStdString();
    // Reads the fields back out of the dialog's controls, so the parsing of the record and the
    // filling of the controls are both covered.
    TCouponFields shown = dialog.CollectFields();
    EXPECT_EQ(shown.Id, id);
    EXPECT_EQ(shown.Code, hostile.Code);
    EXPECT_EQ(shown.Name, hostile.Name);
    EXPECT_EQ(shown.ExpiryType, "3");
    EXPECT_EQ(shown.Days, "12");
    EXPECT_EQ(shown.ExpiryDate, hostile.ExpiryDate);
    EXPECT_EQ(shown.OrderURL, hostile.OrderURL);
    EXPECT_EQ(shown.Comments, hostile.Comments);

    shown.Name = "Renamed, \"again\"";
    shown.Expired = "1";
    EXPECT_EQ(Form->EditCoupon(shown), 1);
    // The code still belongs to the stored coupon, so an edit under another id gets 2, just as the
    // second add did.
    shown.Id = "999999";
    EXPECT_EQ(Form->EditCoupon(shown), 2);
    ASSERT_TRUE(Form->RefreshCoupons());
    EXPECT_EQ(Rows(), QStringList{"Renamed, \"again\"|" + hostile.Code + "|True|" + id});
    // Both tables are still there although the name and the database password contain a DROP
    // TABLE.
    EXPECT_EQ(Db.Query("SHOW TABLES"), "coupons\ncouponuses\n");
}

// Many hosts run MySQL without strict mode, where a value too long for its
// column would be cut short without a word.
TEST_F(CouponServerTest, ValuesTooLongForTheTableAreRefusedNotCutShort) {
    // A global mode applies to connections opened afterwards, so it has to be set before the
    // requests whose connections should run without strict mode.
    ASSERT_TRUE(Db.RunSql("SET GLOBAL sql_mode = ''")) << Db.SqlError().toStdString();
    EXPECT_EQ(Form->AddCoupon(Coupon("AAA", QString(256, u'n'))), 0);
    EXPECT_EQ(Form->AddCoupon(Coupon(QString(101, u'C'), "n")), 0);
    EXPECT_EQ(Db.Query("SELECT COUNT(*) FROM coupons"), "0\n");
    ASSERT_EQ(Form->AddCoupon(Coupon("AAA", "kept")), 1);
    // An edit has to refuse the long name too, and the row must keep its old name rather than the
    // first part of the new one.
    TCouponFields longer = Coupon("AAA", QString(256, u'n'));
    longer.Id = IdOf("AAA");
    EXPECT_EQ(Form->EditCoupon(longer), 0);
    EXPECT_EQ(Db.Query("SELECT name FROM coupons"), "kept\n");
}

TEST_F(CouponServerTest, DeletesOneThenAll) {
    for (const char* code : {"AAA", "BBB", "CCC"})
        ASSERT_EQ(Form->AddCoupon(Coupon(code, "n")), 1);
    // Several ids go in one request, separated by commas; the coupon between the two must stay.
    EXPECT_TRUE(Form->DeleteCoupons(IdOf("AAA") + "," + IdOf("CCC")));
    ASSERT_TRUE(Form->RefreshCoupons());
    EXPECT_EQ(Rows(), QStringList{"n|BBB|False|" + IdOf("BBB")});
    EXPECT_TRUE(Form->CouponCodeExists("BBB"));
    EXPECT_FALSE(Form->CouponCodeExists("AAA"));
    // The word "all" takes the place of a list of ids and empties the table.
    EXPECT_TRUE(Form->DeleteCoupons("all"));
    ASSERT_TRUE(Form->RefreshCoupons());
    EXPECT_TRUE(Rows().isEmpty());
}

class BadDeleteIdsTest : public CouponServerTest,
                         public ::testing::WithParamInterface<const char*> {};

// The stored coupon shows that nothing was deleted: a bad list is refused as a whole, not carried
// out for the parts that could be read.
TEST_P(BadDeleteIdsTest, AreRefusedAndDeleteNothing) {
    ASSERT_EQ(Form->AddCoupon(Coupon("AAA", "n")), 1);
    EXPECT_FALSE(Form->DeleteCoupons(QString::fromUtf8(GetParam())));
    EXPECT_EQ(Db.Query("SELECT code FROM coupons"), "AAA\n");
}

// Besides SQL, the list has shapes close to valid ones: empty entries, a leading blank, a negative
// number and "ALL", since only the lower-case word means every coupon.
INSTANTIATE_TEST_SUITE_P(Ids, BadDeleteIdsTest,
                         ::testing::Values("", "1 OR 1=1", "1;DELETE FROM coupons", "1,,2", ",1",
                                           " 1", "ALL", "-1"));

struct KeyCase {
    const char* Name;
    QString Key;
};

void PrintTo(const KeyCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class WrongKeyTest : public CouponServerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WrongKeyTest, IsRefusedForEveryOwnersAction) {
    ASSERT_EQ(Form->AddCoupon(Coupon("AAA", "n")), 1);
    // Only the program's copy of the key changes; the server keeps the one from the uploaded
    // settings file. The coupon had to be added before this line, while the two still matched.
    Form->Settings.ActionKey = GetParam().Key;
    EXPECT_FALSE(Form->CheckServer());
    EXPECT_EQ(Form->AddCoupon(Coupon("BBB", "n")), 0);
    EXPECT_EQ(Form->EditCoupon(Coupon("CCC", "n")), 0);
    EXPECT_FALSE(Form->RefreshCoupons());
    EXPECT_FALSE(Form->DeleteCoupons("all"));
    EXPECT_FALSE(Form->CouponCodeExists("AAA"));
    QString record;
    EXPECT_FALSE(Form->GetCoupon(IdOf("AAA"), record));
    EXPECT_EQ(Db.Query("SELECT code FROM coupons"), "AAA\n");
    // The raw reply shows that the server itself refused the request. The false and 0 results
    // above could also come from a failed connection.
    EXPECT_EQ(Form->Actions.Send(caListCoupons), "BAD");
}

INSTANTIATE_TEST_SUITE_P(Keys, WrongKeyTest,
                         ::testing::Values(KeyCase{"None", ""}, KeyCase{"Wrong", QString(64, u'0')},
                                           KeyCase{"Prefix", "a"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A new client sends no key header at all, unlike the program with a wrong key. The server answers
// this with an HTTP error, so Post itself fails, where a wrong key gets the text BAD.
TEST_F(CouponServerTest, RequestWithoutTheKeyHeaderIsRefused) {
    THttpClient stranger;
    QString reply;
    EXPECT_FALSE(stranger.Post(Form->Actions.RequestURL(), {{"action", "5"}, {"end", ""}}, reply));
    EXPECT_TRUE(stranger.LastError().contains("Forbidden")) << stranger.LastError().toStdString();
}

TEST_F(CouponServerTest, VisitorFormLeadsToTheOrderPageAndTheUseShowsInTheStatistics) {
    TCouponFields coupon = Coupon("SPRING", "Spring sale");
    coupon.OrderURL = Php->Url("/thanks.html");
    ASSERT_EQ(Form->AddCoupon(coupon), 1);
    TfrmFormCode code(*Form);
    // The page is built from the very text the program offers the owner for copying, so the test
    // covers that form and not one written for the test.
    WriteSiteFile("order.html",
                  "<html><body>" + code.memForm->toPlainText().toUtf8() + "</body></html>");

    const ToolResult used = RunWebScript("coupon-form.mjs", {Php->Url("/order.html"), "SPRING"});
    ASSERT_EQ(used.ExitCode, 0) << used.Errors.toStdString();
    const QJsonObject page = QJsonDocument::fromJson(used.Output.toUtf8()).object();
    EXPECT_EQ(page["landed"].toString(), Php->Url("/thanks.html"));
    EXPECT_EQ(page["text"].toString(), "Thanks for your order");

    const ToolResult refused = RunWebScript("coupon-form.mjs", {Php->Url("/order.html"), "NOPE"});
    ASSERT_EQ(refused.ExitCode, 0) << refused.Errors.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(refused.Output.toUtf8()).object()["landed"].toString(),
              Php->Url("/invalid.html"));

    // The dialog loads the uses while it is constructed, so it has to be created after the visits.
    // Only the accepted code appears, not the refused NOPE.
    TfrmStats stats(*Form);
    ASSERT_EQ(stats.Traces.size(), 1);
    EXPECT_EQ(stats.Traces[0].CouponCode, "SPRING");
    EXPECT_EQ(stats.Traces[0].ClientIP, "127.0.0.1");
    const QDateTime now = QDateTime::currentDateTime();
    // UsedAt holds the server's wall-clock time labelled as UTC, so the local time is given the
    // same label before the two are compared. At 14:00 in a zone two hours ahead, both sides read
    // 14:00 UTC; without this they would differ by 7200 seconds.
    EXPECT_LE(qAbs(stats.Traces[0].UsedAt.secsTo(QDateTime(now.date(), now.time(), Qt::UTC))), 120);
    EXPECT_EQ(stats.cbxCodes->count(), 1);

    // Deleting a coupon takes its recorded uses with it, so a new statistics dialog is empty.
    ASSERT_TRUE(Form->DeleteCoupons(IdOf("SPRING")));
    TfrmStats afterDelete(*Form);
    EXPECT_TRUE(afterDelete.Traces.isEmpty());
}

// One rule for a code's validity, with dates as day offsets from today so that the cases do not
// age. Typed is what the visitor enters, and UsesBefore counts the accepted uses made first.
struct UseCase {
    const char* Name;
    QString Expired, Type, Days;
    int ExpiryFromToday, CreatedFromToday;
    QString Typed;
    int UsesBefore;
    bool Valid;
};

void PrintTo(const UseCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CodeUseTest : public CouponServerTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(CodeUseTest, ValidCodesLeadToTheOrderPageAndAreCounted) {
    const UseCase& c = GetParam();
    TCouponFields coupon = Coupon("SAVE10", "n");
    coupon.Expired = c.Expired;
    coupon.ExpiryType = c.Type;
    coupon.Days = c.Days;
    coupon.ExpiryDate = CouponDate(QDate::currentDate().addDays(c.ExpiryFromToday));
    coupon.CreateDate = CouponDate(QDate::currentDate().addDays(c.CreatedFromToday));
    coupon.OrderURL = Php->Url("/thanks.html");
    ASSERT_EQ(Form->AddCoupon(coupon), 1);
    // Earlier uses must succeed themselves, or the last one would be judged from the wrong
    // starting point.
    for (int i = 0; i < c.UsesBefore; ++i)
        ASSERT_EQ(UseCode("SAVE10"), "<p>Thanks for your order</p>");
    EXPECT_EQ(UseCode(c.Typed),
              c.Valid ? "<p>Thanks for your order</p>" : "<p>That code is not valid</p>");
    // Only accepted uses are counted. DaysLeft ends at 2 + 1 = 3, while OneTimeSecondUse stays at
    // 1 + 0 = 1.
    EXPECT_EQ(Db.Query("SELECT COUNT(*) FROM couponuses").trimmed().toInt(),
              c.UsesBefore + (c.Valid ? 1 : 0));
}

// Type 1 is good for one use, type 2 for a number of days after creation, type 3 until a date, and
// an empty type has no limit. The last day still counts: 5 days from a creation 5 days ago is
// valid, 6 days ago is not; a date of today is valid, yesterday's is not. Very large day counts
// must not overflow into an expired date, and letter case does not matter.
INSTANTIATE_TEST_SUITE_P(
    Rules, CodeUseTest,
    ::testing::Values(
        UseCase{"OneTimeFirstUse", "0", "1", "0", 0, 0, "SAVE10", 0, true},
        UseCase{"OneTimeSecondUse", "0", "1", "0", 0, 0, "SAVE10", 1, false},
        UseCase{"MarkedExpired", "1", "3", "0", 30, 0, "SAVE10", 0, false},
        UseCase{"DaysLeft", "0", "2", "5", 0, -5, "SAVE10", 2, true},
        UseCase{"DaysGone", "0", "2", "5", 0, -6, "SAVE10", 0, false},
        UseCase{"DaysBeyondTheCalendar", "0", "2", "5000000", 0, 0, "SAVE10", 0, true},
        UseCase{"MostDaysTheDialogTakes", "0", "2", "2147483647", 0, 0, "SAVE10", 0, true},
        UseCase{"UntilToday", "0", "3", "0", 0, -100, "SAVE10", 0, true},
        UseCase{"DateGone", "0", "3", "0", -1, -100, "SAVE10", 0, false},
        UseCase{"NoRule", "0", "", "0", -1, -100, "SAVE10", 1, true},
        UseCase{"OtherLetterCase", "0", "3", "0", 1, 0, "save10", 0, true},
        UseCase{"UnknownCode", "0", "3", "0", 1, 0, "SAVE11", 0, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The ten fields of an edit of coupon Id, as the program sends them.
TFormFields EditFields(const QString& Id) {
    return {{"coupid", Id},
            {"coupcode", "AAA"},
            {"coupname", "changed"},
            {"coupexpired", "0"},
            {"coupexpirtype", "2"},
            {"coupexpirdays", "12"},
            {"coupexpirdate", "2030-1-1"},
            {"couponorderurl", "http://shop.example/changed"},
            {"couponcomments", "changed"},
            {"coupcreatedate", "2026-1-1"}};
}

struct FieldCase {
    const char* Name;
    // Chooses which valid request ChangedFields starts from.
    int Action; // an add, an edit of the stored coupon, or its delete
    QString Field;
    // None: the request lacks the field; a name ending in "[]" sends it as a
    // list. "%1" stands for the stored coupon's id.
    std::optional<QString> Value;
};

void PrintTo(const FieldCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Starts from a complete, valid request and spoils a single field, so a refusal can only be due to
// that field. An add uses the fields of an edit with an empty id.
TFormFields ChangedFields(const FieldCase& Case, const QString& Id) {
    TFormFields fields = Case.Action == caDeleteCoupons ? TFormFields{{"coupdeleteids", Id}}
                         : Case.Action == caEditCoupon  ? EditFields(Id)
                                                        : EditFields("");
    // The brackets are removed to find the plain field, but the changed entry is sent under the
    // name with brackets. Field has to be one of the request's own names, since the result of the
    // search is used as it is.
    const QString name = QString(Case.Field).remove("[]");
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const auto& Field) { return Field.first == name; });
    if (!Case.Value)
        fields.erase(field);
    else
        *field = {Case.Field, QString(*Case.Value).replace("%1", Id)};
    return fields;
}

class RefusedFieldTest : public CouponServerTest,
                         public ::testing::WithParamInterface<FieldCase> {};

TEST_P(RefusedFieldTest, LeavesTheStoredCouponAsItWas) {
    TCouponFields stored = Coupon("AAA", "kept");
    stored.Comments = "kept";
    ASSERT_EQ(Form->AddCoupon(stored), 1);
    // Whole rows are compared, so a change to any column, or a row added or removed, shows up.
    const QString before = Db.Query("SELECT * FROM coupons");
    // The add cases reuse the stored code AAA and still expect BAD, so the bad field has to decide
    // the answer and not the duplicate code.
    EXPECT_EQ(Form->Actions.Send(GetParam().Action, ChangedFields(GetParam(), IdOf("AAA"))), "BAD");
    EXPECT_EQ(Db.Query("SELECT * FROM coupons"), before);
}

// In PHP patterns a plain "$" also matches before a final line feed, so "12\n" would pass a check
// written that way. A name ending in "[]" reaches PHP as an array instead of a string. The nul is
// added as a QChar because a literal would end at it.
INSTANTIATE_TEST_SUITE_P(
    Requests, RefusedFieldTest,
    ::testing::Values(
        FieldCase{"IdWithFinalLineFeed", caEditCoupon, "coupid", "%1\n"},
        FieldCase{"DaysWithFinalLineFeed", caEditCoupon, "coupexpirdays", "12\n"},
        FieldCase{"DateWithFinalLineFeed", caEditCoupon, "coupexpirdate", "2030-1-1\n"},
        FieldCase{"CreationDateWithFinalLineFeed", caAddCoupon, "coupcreatedate", "2026-1-1\n"},
        FieldCase{"DeleteIdWithFinalLineFeed", caDeleteCoupons, "coupdeleteids", "%1\n"},
        FieldCase{"BlankCodeAdded", caAddCoupon, "coupcode", " "},
        FieldCase{"BlankCodeEdited", caEditCoupon, "coupcode", " \t "},
        FieldCase{"EmptyOrderPage", caEditCoupon, "couponorderurl", ""},
        FieldCase{"OrderPageWithoutScheme", caAddCoupon, "couponorderurl", "shop.example/order"},
        FieldCase{"OrderPageOfOtherScheme", caEditCoupon, "couponorderurl", "ftp://shop.example/"},
        FieldCase{"OrderPageScript", caEditCoupon, "couponorderurl", "javascript:alert(1)"},
        FieldCase{"OrderPageWithoutHost", caEditCoupon, "couponorderurl", "http:///order"},
        FieldCase{"OrderPageWithNul", caEditCoupon, "couponorderurl",
                  QString("http://shop.example/a") + QChar(0) + "b"},
        FieldCase{"OrderPageWithLineBreak", caEditCoupon, "couponorderurl",
                  "http://shop.example/a\r\nLocation: http://other.example/"},
        FieldCase{"OrderPageWithFinalLineFeed", caAddCoupon, "couponorderurl",
                  "http://shop.example/\n"},
        FieldCase{"OrderPageInBlanks", caEditCoupon, "couponorderurl", " http://shop.example/ "},
        FieldCase{"OrderPageWithBlankInside", caEditCoupon, "couponorderurl",
                  "http://shop.example/a b"},
        FieldCase{"NoComments", caEditCoupon, "couponcomments", std::nullopt},
        FieldCase{"NoName", caEditCoupon, "coupname", std::nullopt},
        FieldCase{"NoOrderPage", caEditCoupon, "couponorderurl", std::nullopt},
        FieldCase{"NoCode", caAddCoupon, "coupcode", std::nullopt},
        FieldCase{"NameAsList", caEditCoupon, "coupname[]", "changed"},
        FieldCase{"CommentsAsList", caEditCoupon, "couponcomments[]", "changed"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The address must be stored letter for letter: the upper-case scheme, the port, the query, the
// fragment and the non-ASCII letter all stay as typed.
TEST_F(CouponServerTest, OrderPagesOfEitherSchemeAreTaken) {
    for (const QString& page :
         QStringList{"http://shop.example", "HTTPS://Shop.Example:8443/a?b=1&c=%20#d",
                     QString::fromUtf8("https://shop.example/caf\u00e9")}) {
        TCouponFields coupon = Coupon("AAA", "n");
        coupon.OrderURL = page;
        ASSERT_EQ(Form->AddCoupon(coupon), 1) << page.toStdString();
        EXPECT_EQ(Db.Query("SELECT orderurl FROM coupons"), page + "\n");
        // Each round adds the code AAA again, which would give 2 instead of 1 if the last coupon
        // were still stored.
        ASSERT_TRUE(Form->DeleteCoupons("all"));
    }
}

class BrokenSetupTest : public CouponServerTest,
                        public ::testing::WithParamInterface<const char*> {};

// The check must pass first; otherwise a set-up that never worked would look like one broken by
// the statement. Each parameter is an SQL statement that takes away something the scripts need,
// down to a single column.
TEST_P(BrokenSetupTest, FailsTheServerCheck) {
    ASSERT_TRUE(Form->CheckServer());
    ASSERT_TRUE(Db.RunSql(GetParam())) << Db.SqlError().toStdString();
    EXPECT_FALSE(Form->CheckServer());
}

INSTANTIATE_TEST_SUITE_P(Setups, BrokenSetupTest,
                         ::testing::Values("DROP TABLE couponuses, coupons",
                                           "DROP TABLE couponuses",
                                           "ALTER TABLE coupons DROP COLUMN comments"));

// The row goes in by SQL because the server refuses to add a blank code. Many collations ignore
// trailing blanks when they compare, so an empty code could match ' ' in a plain lookup and lead
// to the order page.
TEST_F(CouponServerTest, EmptyVisitorCodeIsInvalidEvenBesideABlankCode) {
    // A blank code stored before blank codes were refused.
    ASSERT_TRUE(Db.RunSql("INSERT INTO coupons (code, name, expirydate, orderurl, comments,"
                          " createdate) VALUES (' ', 'n', '2030-01-01', " +
                          TMariaDbServer::SqlString(Php->Url("/thanks.html")) + ", '', CURDATE())"))
        << Db.SqlError().toStdString();
    for (const char* typed : {"", "  ", "\t"})
        EXPECT_EQ(UseCode(typed), "<p>That code is not valid</p>") << typed;
    EXPECT_EQ(Uses(), 0);
}

class StoredOrderPageTest : public CouponServerTest,
                            public ::testing::WithParamInterface<QString> {};

// Pages stored before addresses were checked lead nowhere and use up nothing.
TEST_P(StoredOrderPageTest, ThatIsNoAddressGivesTheInvalidPage) {
    ASSERT_EQ(Form->AddCoupon(Coupon("ONCE", "n")), 1);
    // Written straight into the table, since an add would refuse these addresses. The one-time
    // type matters as well: a use recorded here would spend the code although the visitor never
    // reached an order page.
    ASSERT_TRUE(Db.RunSql("UPDATE coupons SET expirytype = '1', orderurl = " +
                          TMariaDbServer::SqlString(GetParam())));
    const TVisitorPage page = VisitOnce("ONCE");
    EXPECT_EQ(page.Status, 200);
    EXPECT_EQ(page.Url, Php->Url("/invalid.html"));
    EXPECT_EQ(Uses(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, StoredOrderPageTest,
                         ::testing::Values("", "http://shop.example/a\r\nb",
                                           QString("http://shop.example/") + QChar(0),
                                           " http://shop.example/", "/thanks.html"));

// The parameter replaces the address of the invalid page in the server's settings alone.
class InvalidPageSettingTest : public CouponServerTest,
                               public ::testing::WithParamInterface<QString> {};

TEST_P(InvalidPageSettingTest, ThatIsNoAddressGivesTheScriptsOwnPage) {
    // Works on a copy, so the form keeps its own settings and only the file in the site folder
    // changes.
    TCouponSettings settings = Form->Settings;
    settings.InvalidPage = GetParam();
    WriteSiteFile("coupsettings.php", ServerSettingsLines(settings).join("\r\n").toLatin1());
    const TVisitorPage page = VisitOnce("NOPE");
    EXPECT_EQ(page.Status, 200);
    // The address is still that of the script, which shows that it answered with its own page and
    // sent the visitor nowhere.
    EXPECT_EQ(page.Url, Php->Url("/couponsactions.php"));
    EXPECT_TRUE(page.Text.contains("This coupon code is not valid.")) << page.Text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pages, InvalidPageSettingTest,
                         ::testing::Values("", "invalid.html", "http://shop.example/\nx"));

class OutageTest : public CouponServerTest, public ::testing::WithParamInterface<QString> {};

// A failing database must not look like an invalid code: the visitor gets status 503 and a request
// to try again, even though SAVE10 was valid until then.
TEST_P(OutageTest, AsksTheVisitorToTryAgain) {
    ASSERT_EQ(Form->AddCoupon(Coupon("SAVE10", "n")), 1);
    ASSERT_TRUE(Db.RunSql(GetParam())) << Db.SqlError().toStdString();
    const TVisitorPage page = VisitOnce("SAVE10");
    EXPECT_EQ(page.Status, 503);
    EXPECT_TRUE(page.Text.contains("Please try again")) << page.Text.toStdString();
}

// The server's user gone, then tables gone in the middle of a use.
INSTANTIATE_TEST_SUITE_P(Failures, OutageTest,
                         ::testing::Values("DROP USER " + TMariaDbServer::SqlString(DbUser) +
                                               "@'localhost'",
                                           "DROP TABLE couponuses",
                                           "DROP TABLE couponuses, coupons"));

TEST_F(CouponServerTest, VisitorsOfAOneTimeCodeDeletedMeanwhileEachEndOnAPage) {
    constexpr int Visitors = 20;
    // A second PHP server over the same folder and database, given the number of visitors so that
    // their requests can overlap. The order and invalid pages are still addressed on the first
    // server, which is why the checks below compare with Php's addresses.
    TPhpServer site(Site.path(), QString(), Db.PhpIniSettings(), Visitors);
    ASSERT_TRUE(site.Running()) << site.Error().toStdString();
    TCouponFields coupon = Coupon("ONCE", "n");
    coupon.ExpiryType = "1";
    coupon.OrderURL = Php->Url("/thanks.html");
    // The outcome depends on timing, so the race is run five times. Each round can add the code
    // again because the delete in the round before removed it.
    for (int round = 0; round < 5; ++round) {
        ASSERT_EQ(Form->AddCoupon(coupon), 1);
        const QString id = IdOf("ONCE");
        // The delete runs while the 20 posts are under way, so it may land before, between or
        // after the visitors' lookups.
        const QList<TVisitorPage> pages = Visit(site.Url("/couponsactions.php"), Visitors, "ONCE",
                                                [&] { EXPECT_TRUE(Form->DeleteCoupons(id)); });
        int ordered = 0;
        for (const TVisitorPage& page : pages) {
            EXPECT_EQ(page.Status, 200) << page.Text.toStdString();
            EXPECT_TRUE(page.Url == coupon.OrderURL || page.Url == Php->Url("/invalid.html"))
                << page.Url.toStdString() << " " << page.Text.toStdString();
            // The comparison adds 1 for a visitor who reached the order page and 0 for the others.
            // The sum may be 0, when the delete comes before the first use, but never 2.
            ordered += page.Url == coupon.OrderURL;
        }
        EXPECT_LE(ordered, 1) << "a one-time code used more than once";
    }
    // The deletes remove the recorded uses, and a visitor overtaken by a delete must not leave a
    // use behind for a coupon that is gone.
    EXPECT_EQ(Uses(), 0);
}

} // namespace
