// The shell's HTTP client: blocking calls that wait in a local event loop, so
// the windows keep painting and answering while a request is pending.
#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

class QIODevice;
class QUrl;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QHttpMultiPart;

// Form fields of a multipart POST, sent in this order.
using TFormFields = QList<QPair<QString, QString>>;
// Extra request headers of one request, sent as given.
using TRequestHeaders = QList<QPair<QByteArray, QByteArray>>;

// Whether To is the site of From, or the same host moved from http to https
// (the port kept, or the one default port for the other).
bool SameSiteOrUpgrade(const QUrl& From, const QUrl& To);

class THttpClient : public QObject {
    Q_OBJECT

  public:
    // A reply larger than this is refused rather than held in memory or on disk.
    static constexpr qint64 MaxReplySize = 32 * 1024 * 1024;
    static constexpr int MaxRedirects = 10;

    explicit THttpClient(QObject* Parent = nullptr);
    ~THttpClient() override;

    void SetUserAgent(const QString& Agent) { FUserAgent = Agent; }
    // Milliseconds of silence before a request gives up; 0 waits for ever.
    // Once set it holds for every later request.
    int ReadTimeout() const { return FReadTimeout; }
    void SetReadTimeout(int Ms);

    // Each returns False on any failure: no connection, an HTTP error status,
    // a time-out, a Disconnect() while pending.
    bool Get(const QString& URL, QIODevice& Body);
    bool Get(const QString& URL, QString& Text);
    // A POST follows redirects itself, sending the fields again (a 303 is
    // fetched); one with extra headers only within its site or to https.
    bool Post(const QString& URL, const TFormFields& Fields, QString& Text,
              const TRequestHeaders& Headers = {});

    // Aborts every pending request; later requests work as before.
    void Disconnect();
    bool Pending() const { return !FPending.isEmpty(); }
    QString LastError() const { return FLastError; }
    // The HTTP status of the last reply, 0 when none came.
    int LastStatus() const { return FLastStatus; }
    // The body of the last reply that came with an error status.
    QString LastErrorText() const { return FLastErrorText; }

  private:
    QNetworkRequest MakeRequest(const QUrl& URL) const;
    QNetworkReply* SendGet(const QUrl& URL);
    QNetworkReply* SendPost(const QUrl& URL, const TFormFields& Fields,
                            const TRequestHeaders& Headers);
    static QHttpMultiPart* MakeMultiPart(const TFormFields& Fields);
    bool Wait(QNetworkReply* Reply, QIODevice& Body, qint64 Limit);
    bool Finish(QNetworkReply* Reply, bool Complete);
    static bool ShortOfItsLength(const QNetworkReply& Reply, qint64 Received);
    bool ReadText(QNetworkReply* Reply, QString& Text);

    QNetworkAccessManager* FManager;
    QSet<QNetworkReply*> FPending;
    QString FUserAgent;
    QString FLastError;
    QString FLastErrorText;
    int FLastStatus = 0;
    QString FRedirectTarget; // as the last reply named it
    int FReadTimeout = 0;
};
