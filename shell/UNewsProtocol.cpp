/*
 * Builds the fields of news requests and takes the replies apart, keeping no state between calls.
 * A caller picks the tier with BrandTier, posts the list or details fields to the script's address
 * and passes the raw reply to the parser that fits the request. The parsers do not look for
 * failure words, so a reply has to be checked before it reaches them.
 */
#include "UNewsProtocol.h"

#include "BrandSettings.h"
#include "UUtils.h"

namespace {

const QString SuccessWord = QStringLiteral("OK");
const QString SeparatorOk = QString(NewsSeparator) + SuccessWord;

struct TFailureWord {
    const char* Word;
    const char* Message;
};

// Matched against the whole trimmed reply, so "INVALIDUSER" followed by a line break is still
// found, and a blank reply matches the first entry.
const TFailureWord FailureWords[] = {
    {"", "There is a trouble accessing the news site. Contact your provider."},
    {"CONNECTIONFAIL", "There is a trouble in the settings file on the news site."},
    {"INVALIDUSER", "There is a trouble with the Publisher Id. Contact your provider."},
    {"INVALIDPRODUCT", "There is a trouble with the product validation. Contact your provider."},
};
const TFailureWord InvalidNews = {"INVALIDNEWS",
                                  "There is a trouble with this news. Contact your provider."};

// Every request sends the same fields around the one that names what it asks for.
TFormFields RequestFields(const TNewsRequest& Request, const QString& Name, const QString& Value) {
    return {{"memusername", Request.PublID}, {"prodcode", Request.BranderCode},
            {"prodtype", Request.TierCode},  {Name, Value},
            {"newstarget", Request.Target},  {"something", ""}};
}

// Works on a copy, as remove() changes the string in place: "12^Title" + separator + "OK" becomes
// "12^Title".
QString WithoutSeparatorOk(const QString& Reply) {
    return QString(Reply).remove(SeparatorOk);
}

} // namespace

TNewsTier BrandTier(const TBrandSettings& Brand) {
    TNewsTier tier;
    if (Brand.BranderType == "Master")
        tier = {"BM", Brand.MasterPublID, Brand.MasterNewsBaseURL};
    else if (Brand.BranderType == "Platinum")
        tier = {"BP", Brand.PlatinumPublID, Brand.PlatinumNewsBaseURL};
    else if (Brand.BranderType == "Gold")
        tier = {"BG", Brand.GoldPublID, Brand.GoldNewsBaseURL};
    // Resets the whole tier, Code included, because callers test only Code before they send a
    // request.
    if (tier.PublID.isEmpty())
        tier = TNewsTier();
    return tier;
}

QString NewsBaseURL(const TBrandSettings& Brand, const QString& TierCode) {
    if (TierCode == "BM")
        return Brand.MasterNewsBaseURL;
    if (TierCode == "BP")
        return Brand.PlatinumNewsBaseURL;
    if (TierCode == "BG")
        return Brand.GoldNewsBaseURL;
    return QString();
}

QString NewsScriptURL(const QString& BaseURL, const QString& Script) {
    return BaseURL.endsWith(u'/') ? BaseURL + Script : BaseURL + u'/' + Script;
}

TFormFields NewsListFields(const TNewsRequest& Request, const QString& ContType) {
    return RequestFields(Request, "conttype", ContType);
}

TFormFields NewsDetailsFields(const TNewsRequest& Request, const QString& NewsId) {
    return RequestFields(Request, "newsid", NewsId);
}

QString TrimReply(const QString& Reply) {
    return TrimControls(Reply);
}

bool NewsReplyOk(const QString& Reply) {
    return Reply.contains(SuccessWord);
}

QString NewsFailureMessage(const QString& Reply, bool BodyRequest) {
    QString word = TrimReply(Reply);
    // For a list request the same word falls through to the table, matches nothing there and gives
    // the empty text.
    if (BodyRequest && word == InvalidNews.Word)
        return InvalidNews.Message;
    for (const TFailureWord& failure : FailureWords)
        if (word == failure.Word)
            return failure.Message;
    return QString();
}

void ParseNewsList(const QString& Reply, QStringList& List) {
    QStringList pieces;
    SplitString(NewsSeparator, Reply, pieces);
    for (const QString& piece : pieces)
        if (!piece.isEmpty() && piece != SuccessWord)
            List.append(piece);
}

void ParseLastNewsCode(const QString& Reply, QString& Code, QString& Title) {
    Code.clear();
    Title.clear();
    QString rest = WithoutSeparatorOk(Reply);
    // An "OK" with no separator before it survives the removal above; standing alone it means no
    // news, and both results stay empty.
    if (rest == SuccessWord)
        return;
    QStringList pieces;
    SplitString(u'^', rest, pieces);
    // value() gives an empty text for a piece that is not there, so a reply without "^" has a code
    // and no title.
    Code = pieces.value(0);
    Title = pieces.value(1);
}

QString ParseNewsBody(const QString& Reply) {
    // The mark is cut before decoding: an escaped "$AF" followed by "OK" in the news text would
    // otherwise decode into the same mark and be lost.
    return DecodeHexEscapes(WithoutSeparatorOk(Reply));
}

int NewsCodeValue(const QString& Code) {
    bool ok = false;
    // toInt fails on overflow as well, so "2147483648" counts as 0.
    int value = TrimReply(Code).toInt(&ok, 10);
    return ok ? value : 0;
}
