// A real HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests of
// network code. It records every request and answers from a script per path.
// It runs in the test's thread: the client's waiting event loop drives it.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <memory>

class QTcpSocket;
class TSocketServer;

using THeaderList = QList<QPair<QByteArray, QByteArray>>;

struct TRecordedPart {
    QByteArray Name;
    QByteArray FileName;
    THeaderList Headers;
    QByteArray Body;
};

struct TRecordedRequest {
    QByteArray Method;
    QByteArray Path;  // without the query
    QByteArray Query; // without the "?"
    THeaderList Headers;
    QByteArray Body;
    QList<TRecordedPart> Parts; // multipart form data, in the order sent
    bool Secure = false;        // came over https

    // The first header of that name (case ignored), or an empty value.
    QByteArray Header(const QByteArray& Name) const;
    QList<QPair<QByteArray, QByteArray>> Fields() const; // part names with their bodies
};

struct TScriptedReply {
    int Status = 200;
    QByteArray Body;
    THeaderList Headers;
    int DelayMs = 0;             // wait before answering
    bool NeverAnswer = false;    // accept the request and stay silent
    bool DropConnection = false; // close the connection without a reply
    qint64 DeclaredLength = -1;  // a Content-Length other than the body's (truncated replies)

    static TScriptedReply Text(const QByteArray& Body, int Status = 200);
    static TScriptedReply Silent();
    static TScriptedReply Dropped();
    // Announces more bytes than it sends, then closes.
    static TScriptedReply Truncated(const QByteArray& Body);
};

class TLocalHttpServer : public QObject {
    Q_OBJECT

  public:
    TLocalHttpServer();
    ~TLocalHttpServer() override;

    quint16 Port() const;
    // "http://127.0.0.1:PORT" + Path.
    QString Url(const QString& Path = "/") const;
    // Answers https on the same port too, with the test certificate, which this
    // process's own requests then trust; False with Error when it cannot.
    bool EnableHttps(QString* Error = nullptr);
    // "https://127.0.0.1:PORT" + Path.
    QString HttpsUrl(const QString& Path = "/") const;

    // The answer for a path (without query); unknown paths get 404.
    void SetReply(const QByteArray& Path, const TScriptedReply& Reply);
    void SetReply(const QByteArray& Path, const QByteArray& Body, int Status = 200);
    // Answers for the next requests to a path, in turn; then its SetReply answer.
    void QueueReplies(const QByteArray& Path, const QList<TScriptedReply>& Replies);

    const QList<TRecordedRequest>& Requests() const { return FRequests; }
    QList<TRecordedRequest> RequestsTo(const QByteArray& Path) const;
    void ClearRequests() { FRequests.clear(); }

  private:
    void OnConnection();
    void OnData(QTcpSocket* Socket);
    // Starts TLS on a connection that opens with a TLS handshake; True when it did.
    bool StartedTls(QTcpSocket* Socket);
    bool TakeRequest(QByteArray& Buffer, TRecordedRequest& Request);
    void Answer(QTcpSocket* Socket, const TRecordedRequest& Request);
    static void Send(QTcpSocket* Socket, const TScriptedReply& Reply, bool Close);

    TSocketServer* FServer;
    QHash<QByteArray, TScriptedReply> FReplies;
    QHash<QByteArray, QList<TScriptedReply>> FQueued;
    QHash<QTcpSocket*, QByteArray> FBuffers;
    QList<TRecordedRequest> FRequests;
};

// A port of 127.0.0.1 where connections are refused: held by a socket that
// never listens, so no other server can take it while the object lives.
class TRefusingLocalPort {
  public:
    TRefusingLocalPort();
    ~TRefusingLocalPort();
    TRefusingLocalPort(const TRefusingLocalPort&) = delete;
    TRefusingLocalPort& operator=(const TRefusingLocalPort&) = delete;

    quint16 Port() const;

  private:
    std::unique_ptr<QTcpSocket> FHolder;
};
