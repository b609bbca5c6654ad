// The reseller's news server protocol, free of widgets: request fields,
// addresses, and how replies are read.
#pragma once

#include "platform/HttpClient.h"

#include <QString>
#include <QStringList>

struct TBrandSettings;

// The single character that separates the pieces of a reply (byte 175).
constexpr QChar NewsSeparator = QChar(0xAF);
const QString NewsTarget = QStringLiteral("UA");

// The reseller's tier as the news server knows it; an empty Code sends nothing.
struct TNewsTier {
    QString Code; // "BM", "BP" or "BG"
    QString PublID;
    QString BaseURL;
};

// The tier of BranderType ("Master", "Platinum", "Gold", exact case) when its
// publisher identifier is set; otherwise a tier with an empty Code.
TNewsTier BrandTier(const TBrandSettings& Brand);
// The base URL of a tier code; anything else gives the empty text.
QString NewsBaseURL(const TBrandSettings& Brand, const QString& TierCode);

QString NewsScriptURL(const QString& BaseURL, const QString& Script);

struct TNewsRequest {
    QString PublID;
    QString BranderCode;
    QString TierCode;
    QString Target;
};

TFormFields NewsListFields(const TNewsRequest& Request, const QString& ContType);
TFormFields NewsDetailsFields(const TNewsRequest& Request, const QString& NewsId);

// Trimmed of blanks and control characters at both ends.
QString TrimReply(const QString& Reply);
bool NewsReplyOk(const QString& Reply);
// The message for a failed reply, or the empty text when it shows none.
// "INVALIDNEWS" is recognised only for body requests.
QString NewsFailureMessage(const QString& Reply, bool BodyRequest);

// Appends every piece but "OK" and the empty piece, in reply order.
void ParseNewsList(const QString& Reply, QStringList& List);
void ParseLastNewsCode(const QString& Reply, QString& Code, QString& Title);
QString ParseNewsBody(const QString& Reply);
// A code as a signed 32-bit number, 0 when it is not one.
int NewsCodeValue(const QString& Code);

const QString NoNewsMessage = QStringLiteral("There's no news for this application!");
const QString NewsHintHeading = QStringLiteral("You've Got A Message!");
