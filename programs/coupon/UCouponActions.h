// The numbered actions the program sends to the coupon script on the user's
// site, and the reading of the script's record lists. No widgets here.
#pragma once

#include "platform/HttpClient.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The connection settings of the main form, kept in "settings.dat".
struct TCouponSettings {
    QString SiteURL;
    QString ActionsScript;
    QString DbHost;
    QString DbName;
    QString DbUser;
    QString DbPassword;
    QString InvalidPage;
    // Shared with the script through "coupsettings.php"; proves that a request
    // comes from the site's owner.
    QString ActionKey;
};

// The ten values of an add or an edit, in the forms the script expects.
struct TCouponFields {
    QString Id;
    QString Code;
    QString Name;
    QString Expired;    // "1" or "0"
    QString ExpiryType; // "1", "2", "3" or empty
    QString Days;
    QString ExpiryDate; // yyyy-m-d
    QString OrderURL;
    QString Comments; // lines joined by CR LF
    QString CreateDate;
};

// One row of the coupon list (action 5).
struct TCouponRow {
    QString Name;
    QString Code;
    bool Expired = false;
    QString Id;
};

enum TCouponAction {
    caCheckServer = 1,
    caAddCoupon = 2,
    caEditCoupon = 3,
    caDeleteCoupons = 4,
    caListCoupons = 5,
    caListTraces = 6,
    caUseCode = 7,
    caCodeExists = 8,
    caGetCoupon = 9,
};

// The request header that carries the shared key.
inline const QByteArray ActionKeyHeader = "X-Coupon-Key";

// What the window says while the action's request runs.
QString RequestStatus(int Action);

// Four-digit year, month and day without leading zeros: 2008-7-9.
QString CouponDate(const QDate& Date);
// A fresh shared key: 32 random bytes as hexadecimal digits.
QString NewActionKey();

// An absolute http or https address without blanks or control characters:
// the only kind of order or invalid page that the script sends a visitor to.
bool IsWebPageAddress(const QString& Address);

// The first character of the values that the code page of the script's
// requests and files lacks (it would arrive as "?"), or the empty text.
QString CharacterOutsideCodePage(const QStringList& Values);

// Reads a record list: each field in double quotes, fields separated by ",",
// each record followed by "^", the list ended by "OK". A quote inside a field
// is doubled; a quote that is not followed by a separator also stands for
// itself, so values with commas, quotes or line breaks keep their fields.
QList<QStringList> ReadQuotedRecordList(const QString& Reply);
// The rows of a coupon list; False at the first record with fewer than four
// fields, with the rows before it kept.
bool ReadCouponRows(const QString& Reply, QList<TCouponRow>& Rows);

class TCouponActions {
  public:
    static constexpr int RequestReadTimeout = 60000;

    TCouponActions(THttpClient& Client, const TCouponSettings& Settings);

    // Set on the shared client by every action and kept there; tests shorten it.
    int ReadTimeout = RequestReadTimeout;
    // Called as each request starts, with its action, and as it ends.
    std::function<void(int Action)> RequestStarted;
    std::function<void()> RequestEnded;

    QString RequestURL() const;
    // POSTs the action with its fields; a failed request gives FailureWord.
    QString Send(int Action, const TFormFields& Fields = {}, const QString& FailureWord = "BAD");
    // Whether the script refused the last request because its key is not ours.
    bool KeyRefused() const { return FKeyRefused; }

    bool CheckServer();
    // 1 added or saved, 2 the code exists or the coupon does not, 0 failure.
    int AddCoupon(const TCouponFields& Coupon);
    int EditCoupon(const TCouponFields& Coupon);
    bool DeleteCoupons(const QString& Ids);
    bool CouponCodeExists(const QString& Code);
    // Record keeps the reply without its closing "^OK"; untouched on failure.
    bool GetCoupon(const QString& Id, QString& Record);

  private:
    static TFormFields CouponFormFields(const TCouponFields& Coupon);
    // Runs one request of the action between RequestStarted and RequestEnded.
    bool Run(int Action, const std::function<bool()>& Request);

    THttpClient& FClient;
    const TCouponSettings& FSettings;
    bool FKeyRefused = false;
};
