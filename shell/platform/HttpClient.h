// The shell's HTTP client: blocking calls that wait in a local event loop, so
// the windows keep painting and answering while a request is pending.
#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QHttpMultiPart;

// Form fields of a multipart POST, sent in this order.
using TFormFields = QList<QPair<QString, QString>>;
// Extra request headers of one request, sent as given.
using TRequestHeaders = QList<QPair<QByteArray, QByteArray>>;

class THttpClient : public QObject {
    Q_OBJECT

  public:
    // A reply larger than this is refused rather than held in memory or on disk.
    static constexpr qint64 MaxReplySize = 32 * 1024 * 1024;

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
    // A POST with extra headers follows redirects within its own origin only.
    bool Post(const QString& URL, const TFormFields& Fields, QString& Text,
              const TRequestHeaders& Headers = {});

    // Aborts every pending request; later requests work as before.
    void Disconnect();
    bool Pending() const { return !FPending.isEmpty(); }
    QString LastError() const { return FLastError; }

  private:
    QNetworkRequest MakeRequest(const QString& URL) const;
    QNetworkReply* SendGet(const QString& URL);
    static QHttpMultiPart* MakeMultiPart(const TFormFields& Fields);
    bool Wait(QNetworkReply* Reply, QIODevice& Body, qint64 Limit);
    bool Finish(QNetworkReply* Reply, bool Complete);
    static bool ShortOfItsLength(const QNetworkReply& Reply, qint64 Received);
    bool ReadText(QNetworkReply* Reply, QString& Text);

    QNetworkAccessManager* FManager;
    QSet<QNetworkReply*> FPending;
    QString FUserAgent;
    QString FLastError;
    int FReadTimeout = 0;
};
