#include "HttpClient.h"

#include "platform/TextFile.h"

#include <QBuffer>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>

namespace {

int DefaultPort(const QString& Scheme) {
    return Scheme == "https" ? 443 : Scheme == "http" ? 80 : -1;
}

bool IsRedirect(int Status) {
    return Status == 301 || Status == 302 || Status == 303 || Status == 307 || Status == 308;
}

// Qt carries a request's headers over a redirect: what they hold stays with their site.
bool MayFollow(const QUrl& From, const QUrl& To, bool Keyed) {
    if (Keyed)
        return SameSiteOrUpgrade(From, To);
    return DefaultPort(To.scheme()) > 0 && (From.scheme() == "http" || To.scheme() == "https");
}

} // namespace

bool SameSiteOrUpgrade(const QUrl& From, const QUrl& To) {
    const int from = From.port(DefaultPort(From.scheme()));
    const int to = To.port(DefaultPort(To.scheme()));
    if (from < 0 || to < 0 || From.host().compare(To.host(), Qt::CaseInsensitive) != 0)
        return false;
    if (From.scheme() == To.scheme())
        return from == to;
    return From.scheme() == "http" && To.scheme() == "https" &&
           (from == to || (from == 80 && to == 443));
}

THttpClient::THttpClient(QObject* Parent)
    : QObject(Parent), FManager(new QNetworkAccessManager(this)),
      FUserAgent("Mozilla/4.0 (compatible; MSIE 5.5; Windows NT 4.0)") {
    FManager->setProxy(QNetworkProxy::NoProxy);
    FManager->setCookieJar(new QNetworkCookieJar(FManager));
    FManager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    FManager->setTransferTimeout(0);
}

THttpClient::~THttpClient() {
    Disconnect();
}

void THttpClient::SetReadTimeout(int Ms) {
    FReadTimeout = qMax(0, Ms);
    FManager->setTransferTimeout(FReadTimeout);
}

QNetworkRequest THttpClient::MakeRequest(const QUrl& URL) const {
    QNetworkRequest request{URL};
    request.setHeader(QNetworkRequest::UserAgentHeader, FUserAgent);
    request.setRawHeader("Accept", "text/html, */*");
    request.setTransferTimeout(FReadTimeout);
    return request;
}

QHttpMultiPart* THttpClient::MakeMultiPart(const TFormFields& Fields) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : Fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QString("form-data; name=\"%1\"").arg(name));
        part.setBody(EncodeWin1252(value));
        multi->append(part);
    }
    return multi;
}

// Not in MakeRequest: a POST must keep the multipart content type.
QNetworkReply* THttpClient::SendGet(const QUrl& URL) {
    QNetworkRequest request = MakeRequest(URL);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "text/html");
    return FManager->get(request);
}

bool THttpClient::Get(const QString& URL, QIODevice& Body) {
    return Wait(SendGet(QUrl(URL)), Body, MaxReplySize);
}

bool THttpClient::Get(const QString& URL, QString& Text) {
    return ReadText(SendGet(QUrl(URL)), Text);
}

QNetworkReply* THttpClient::SendPost(const QUrl& URL, const TFormFields& Fields,
                                     const TRequestHeaders& Headers) {
    QHttpMultiPart* multi = MakeMultiPart(Fields);
    QNetworkRequest request = MakeRequest(URL);
    for (const auto& [name, value] : Headers)
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = FManager->post(request, multi);
    multi->setParent(reply);
    return reply;
}

// Qt's own following of a 307 may send the POST twice on a busy machine.
bool THttpClient::Post(const QString& URL, const TFormFields& Fields, QString& Text,
                       const TRequestHeaders& Headers) {
    QPointer<THttpClient> self(this);
    QUrl address(URL);
    QNetworkReply* reply = SendPost(address, Fields, Headers);
    for (int redirects = 0;; ++redirects) {
        if (ReadText(reply, Text))
            return true;
        if (!self || !IsRedirect(FLastStatus) || redirects == MaxRedirects)
            return false;
        const QUrl next = address.resolved(QUrl(FRedirectTarget));
        if (!MayFollow(address, next, !Headers.isEmpty())) {
            FLastError = "The redirect to " + next.toString() + " was not followed.";
            return false;
        }
        reply = FLastStatus == 303 ? SendGet(next) : SendPost(next, Fields, Headers);
        address = next;
    }
}

bool THttpClient::ReadText(QNetworkReply* Reply, QString& Text) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPointer<THttpClient> self(this);
    bool ok = Wait(Reply, buffer, MaxReplySize);
    Text = ok ? DecodeWin1252(bytes) : QString();
    if (self)
        FLastErrorText = !ok && FLastStatus >= 400 ? DecodeWin1252(bytes) : QString();
    return ok;
}

bool THttpClient::Wait(QNetworkReply* Reply, QIODevice& Body, qint64 Limit) {
    QPointer<THttpClient> self(this);
    QPointer<QNetworkReply> reply(Reply);
    bool written = true;
    qint64 received = 0;
    auto drain = [&] {
        QByteArray chunk = reply->readAll();
        received += chunk.size();
        written = written && received <= Limit && Body.write(chunk) == chunk.size();
        if (!written)
            reply->abort();
    };
    QEventLoop loop;
    connect(Reply, &QIODevice::readyRead, &loop, drain);
    connect(Reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    FPending.insert(Reply);
    if (!Reply->isFinished())
        loop.exec();
    // The client or the whole application may have gone while we waited.
    if (!self || !reply)
        return false;
    if (reply->isOpen() && written)
        drain();
    return Finish(Reply, written && !ShortOfItsLength(*Reply, received));
}

// A connection closed early may still end without an error: the body is then
// shorter than the length the server announced.
bool THttpClient::ShortOfItsLength(const QNetworkReply& Reply, qint64 Received) {
    if (Reply.hasRawHeader("Content-Encoding"))
        return false; // the announced length counts the packed bytes
    bool known = false;
    const qint64 announced = Reply.rawHeader("Content-Length").toLongLong(&known);
    return known && Received < announced;
}

bool THttpClient::Finish(QNetworkReply* Reply, bool Complete) {
    FPending.remove(Reply);
    if (!Reply->isFinished())
        Reply->abort();
    const int status = Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    FLastStatus = status;
    FRedirectTarget = QString::fromLatin1(Reply->rawHeader("Location"));
    bool ok = Complete && Reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (ok)
        FLastError.clear();
    else if (!Complete)
        FLastError = "The reply could not be stored whole.";
    else
        FLastError = Reply->error() != QNetworkReply::NoError
                         ? Reply->errorString()
                         : QString("HTTP status %1").arg(status);
    Reply->deleteLater();
    return ok;
}

void THttpClient::Disconnect() {
    const QSet<QNetworkReply*> pending = FPending;
    for (QNetworkReply* reply : pending)
        reply->abort();
}
