/*
 * Posts numbered actions to the script and turns its text replies into results and records. Each
 * action is posted through Send, which builds the form body, and Run, which puts the callbacks
 * around the request. A failed request comes back as a reply word, so the callers only have to
 * compare words. Lists are read by ReadQuotedRecordList, whose field readers share one position
 * and move it past what they have read.
 */
#include "UCouponActions.h"

#include "platform/TextFile.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>

namespace {

bool EndsRecord(QChar C) {
    return C == u'^' || C == u'\r' || C == u'\n';
}

bool EndsField(const QString& Text, qsizetype At) {
    return At >= Text.size() || Text[At] == u',' || EndsRecord(Text[At]);
}

// Copies whole runs between quotes: replies of many thousand records are read at once.
QString ReadQuotedField(const QString& Text, qsizetype& At) {
    const QStringView text(Text);
    QString value;
    qsizetype start = ++At; // past the opening quote
    // Each pass looks at one quote. In "a""b" the run up to and including the first quote of the
    // pair is copied and the second is skipped, which gives a"b. In "5" wide" the quote before the
    // blank stays in the value, as no separator follows it. Without a closing quote the rest of
    // the text becomes the value.
    while (true) {
        const qsizetype quote = Text.indexOf(u'"', At);
        if (quote < 0) {
            At = Text.size();
            return value.append(text.mid(start));
        }
        At = quote + 1;
        if (At < Text.size() && Text[At] == u'"') {
            value += text.mid(start, At - start); // one quote of the two
            start = ++At;
        } else if (EndsField(Text, At)) {
            return value.append(text.mid(start, quote - start));
        }
    }
}

// Leaves At on the separator after the field.
QString ReadField(const QString& Text, qsizetype& At) {
    if (At < Text.size() && Text[At] == u'"')
        return ReadQuotedField(Text, At);
    const qsizetype start = At;
    while (!EndsField(Text, At))
        ++At;
    return Text.mid(start, At - start);
}

// Where the reply ends once the line breaks at its end are left off.
qsizetype EndBeforeLineBreaks(const QString& Text) {
    qsizetype end = Text.size();
    while (end > 0 && (Text[end - 1] == u'\r' || Text[end - 1] == u'\n'))
        --end;
    return end;
}

// The closing "OK", alone or after the last record; End is the reply's end before
// its final line breaks, worked out once, so reading stays linear however many follow.
bool IsListEnd(const QString& Text, qsizetype At, qsizetype End) {
    if (At == 0)
        return Text == u"OK";
    // While the final line breaks are skipped, At passes End; the 0 then gives an empty text, as a
    // negative length would take all that is left.
    return QStringView(Text).mid(At, std::max<qsizetype>(End - At, 0)) == u"OK";
}

QString Unquoted(QString Piece) {
    return Piece.remove(u'"');
}

} // namespace

QString RequestStatus(int Action) {
    switch (Action) {
    case caCheckServer:
        return "Contacting the server...";
    case caAddCoupon:
        return "Adding the coupon...";
    case caEditCoupon:
        return "Saving the coupon...";
    case caDeleteCoupons:
        return "Deleting coupons...";
    case caListCoupons:
        return "Loading the coupons...";
    case caListTraces:
        return "Loading the statistics...";
    case caCodeExists:
        return "Checking the code...";
    case caGetCoupon:
        return "Loading the coupon...";
    default:
        return "Waiting for the server...";
    }
}

QString CouponDate(const QDate& Date) {
    return Date.toString("yyyy-M-d");
}

QString NewActionKey() {
    // The bytes start out unset and fillRange writes them all: 32 / 4 = 8 numbers of 32 bits,
    // given back as 64 hexadecimal digits.
    QByteArray key(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), key.size() / 4);
    return QString::fromLatin1(key.toHex());
}

bool IsWebPageAddress(const QString& Address) {
    static const QRegularExpression page(
        QRegularExpression::anchoredPattern(
            R"(https?://[^\x00-\x20\x7F/?#]+([/?#][^\x00-\x20\x7F]*)?)"),
        QRegularExpression::CaseInsensitiveOption);
    return page.match(Address).hasMatch();
}

QString CharacterOutsideCodePage(const QStringList& Values) {
    // UCS-4 keeps a character above U+FFFF in one piece, so it is tested and given back whole, not
    // as half a surrogate pair.
    for (const QString& value : Values)
        for (char32_t c : value.toUcs4())
            if (!InWin1252(c))
                return QString::fromUcs4(&c, 1);
    return {};
}

QList<QStringList> ReadQuotedRecordList(const QString& Reply) {
    QList<QStringList> records;
    const qsizetype end = EndBeforeLineBreaks(Reply);
    qsizetype at = 0;
    // Each pass moves forward: it skips a record end, or reads a field, or at least the comma
    // after an empty field. A reply such as "BAD" becomes one record with one field, which
    // ReadCouponRows refuses by its size.
    while (at < Reply.size() && !IsListEnd(Reply, at, end)) {
        if (EndsRecord(Reply[at])) {
            ++at;
            continue;
        }
        QStringList fields{ReadField(Reply, at)};
        while (at < Reply.size() && Reply[at] == u',') {
            ++at;
            fields << ReadField(Reply, at);
        }
        records << fields;
    }
    return records;
}

bool ReadCouponRows(const QString& Reply, QList<TCouponRow>& Rows) {
    for (const QStringList& record : ReadQuotedRecordList(Reply)) {
        if (record.size() < 4)
            return false;
        Rows << TCouponRow{.Name = record[2],
                           .Code = record[1],
                           .Expired = Unquoted(record[3]).trimmed() == "1",
                           .Id = Unquoted(record[0]).trimmed()};
    }
    return true;
}

// Both arguments are kept by reference and must outlive this object; a changed address or key in
// Settings counts from the next request on.
TCouponActions::TCouponActions(THttpClient& Client, const TCouponSettings& Settings)
    : FClient(Client), FSettings(Settings) {}

QString TCouponActions::RequestURL() const {
    return FSettings.SiteURL + "/" + FSettings.ActionsScript;
}

QString TCouponActions::Send(int Action, const TFormFields& Fields, const QString& FailureWord) {
    FClient.SetReadTimeout(ReadTimeout);
    const TFormFields body =
        TFormFields{{"action", QString::number(Action)}} + Fields + TFormFields{{"end", ""}};
    QString reply;
    const bool answered = Run(Action, [&] {
        return FClient.Post(RequestURL(), body, reply,
                            {{ActionKeyHeader, FSettings.ActionKey.toLatin1()}});
    });
    // The script's answer to a key that is not its own, with the status 403.
    FKeyRefused = (answered ? reply : FClient.LastErrorText()) == "DENIED";
    return answered ? reply : FailureWord;
}

bool TCouponActions::Run(int Action, const std::function<bool()>& Request) {
    // Both callbacks may be unset. RequestEnded also follows a request that failed, so whatever
    // the first one displays can be taken down again.
    if (RequestStarted)
        RequestStarted(Action);
    const bool answered = Request();
    if (RequestEnded)
        RequestEnded();
    return answered;
}

bool TCouponActions::CheckServer() {
    return Send(caCheckServer) == "OK";
}

TFormFields TCouponActions::CouponFormFields(const TCouponFields& Coupon) {
    return {{"coupid", Coupon.Id},
            {"coupcode", Coupon.Code},
            {"coupname", Coupon.Name},
            {"coupexpired", Coupon.Expired},
            {"coupexpirtype", Coupon.ExpiryType},
            {"coupexpirdays", Coupon.Days},
            {"coupexpirdate", Coupon.ExpiryDate},
            {"couponorderurl", Coupon.OrderURL},
            {"couponcomments", Coupon.Comments},
            {"coupcreatedate", Coupon.CreateDate}};
}

int TCouponActions::AddCoupon(const TCouponFields& Coupon) {
    QString dropped;
    FClient.SetReadTimeout(ReadTimeout);
    // The script's address has to answer a plain GET before the coupon is posted; the text of that
    // answer is dropped. One add therefore runs the callbacks twice.
    if (!Run(caAddCoupon, [&] { return FClient.Get(RequestURL(), dropped); }))
        return 0;
    const QString reply = Send(caAddCoupon, CouponFormFields(Coupon));
    return reply == "OK" ? 1 : reply == "EXIST RECORD" ? 2 : 0;
}

int TCouponActions::EditCoupon(const TCouponFields& Coupon) {
    const QString reply = Send(caEditCoupon, CouponFormFields(Coupon));
    // Any other word, "BAD" and "DENIED" among them, gives 0.
    return reply == "OK" ? 1 : reply == "DON'T EXIST RECORD" ? 2 : 0;
}

bool TCouponActions::DeleteCoupons(const QString& Ids) {
    return Send(caDeleteCoupons, {{"coupdeleteids", Ids}}) == "OK";
}

bool TCouponActions::CouponCodeExists(const QString& Code) {
    // A failed request is given the script's own word for a missing code, so it reads as False,
    // like a code that is not there.
    return Send(caCodeExists, {{"coupcode", Code}}, "DON'T EXIST RECORD") == "EXIST RECORD";
}

bool TCouponActions::GetCoupon(const QString& Id, QString& Record) {
    const QString reply = Send(caGetCoupon, {{"coupid", Id}});
    if (!reply.contains("OK"))
        return false;
    // Only the list's end: a "^OK" inside a quoted value stays.
    Record = reply.endsWith("^OK") ? reply.chopped(3) : reply;
    // A bare "OK" is a list without records, so there is no coupon to read.
    return Record != "OK";
}
