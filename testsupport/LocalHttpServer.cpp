/*
 * Accepts connections on a loopback port, cuts their bytes into HTTP requests and answers those
 * from scripted replies. A new connection gets an empty buffer; arriving data is appended to it,
 * and each complete request is taken off its front, recorded and only then answered. Signals and
 * timers of one thread drive all this, so the shared lists and hashes need no lock, and nothing
 * moves unless an event loop runs. EnableHttps gives the listening server a certificate; later
 * connections still start plain and may switch to TLS on their first byte.
 */
#include "LocalHttpServer.h"

#include "TestCertificate.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// Hands out TLS-capable sockets once https is on; they start as plain ones.
class TSocketServer : public QTcpServer {
  public:
    using QTcpServer::QTcpServer;

    QSslCertificate Certificate;
    QSslKey Key;

  protected:
    // Without a certificate the base class makes a plain QTcpSocket, which StartedTls turns away
    // at its cast. So a connection accepted before EnableHttps stays plain for its whole life.
    void incomingConnection(qintptr Descriptor) override {
        if (Certificate.isNull())
            return QTcpServer::incomingConnection(Descriptor);
        auto* socket = new QSslSocket(this);
        socket->setLocalCertificate(Certificate);
        socket->setPrivateKey(Key);
        // The socket must be queued here, or nextPendingConnection would not hand it to
        // OnConnection.
        if (socket->setSocketDescriptor(Descriptor))
            addPendingConnection(socket);
        else
            delete socket;
    }
};

namespace {

const QByteArray HeaderEnd = "\r\n\r\n";

// Makes this process's own https requests trust Certificate.
void Trust(const QSslCertificate& Certificate) {
    // The default configuration belongs to the whole process and is picked up by connections made
    // after it is set. The check keeps a second server with the same certificate from adding it
    // again.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    if (configuration.caCertificates().contains(Certificate))
        return;
    configuration.addCaCertificate(Certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

QByteArray FindHeader(const THeaderList& Headers, const QByteArray& Name) {
    for (const auto& [name, value] : Headers)
        if (name.compare(Name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

THeaderList ParseHeaders(const QList<QByteArray>& Lines) {
    THeaderList headers;
    for (const QByteArray& line : Lines) {
        qsizetype colon = line.indexOf(':');
        if (colon > 0)
            headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return headers;
}

// A parameter of a header value such as name="x" or boundary=y.
QByteArray HeaderParameter(const QByteArray& Value, const QByteArray& Name) {
    for (QByteArray item : Value.split(';')) {
        item = item.trimmed();
        // The "=" is part of the match and the item must start with the name, so asking for "name"
        // does not find filename="x".
        if (!item.startsWith(Name + '='))
            continue;
        QByteArray value = item.mid(Name.size() + 1);
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QByteArray();
}

// Each turn starts with pos on a delimiter and handles the part up to the next one. A part without
// a blank line or a following delimiter ends the walk, and the parts found before it are kept.
QList<TRecordedPart> ParseMultipart(const QByteArray& Body, const QByteArray& Boundary) {
    QList<TRecordedPart> parts;
    const QByteArray delimiter = "--" + Boundary;
    qsizetype pos = Body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes right after the delimiter mark the end of the whole body.
        if (Body.mid(pos, 2) == "--")
            break;
        qsizetype headEnd = Body.indexOf(HeaderEnd, pos);
        // The line break before a delimiter belongs to the delimiter, so it is searched for with
        // it and stays out of the part's body.
        qsizetype next = Body.indexOf("\r\n" + delimiter, pos);
        if (headEnd < 0 || next < 0 || headEnd > next)
            break;
        TRecordedPart part;
        part.Headers = ParseHeaders(Body.mid(pos, headEnd - pos).trimmed().split('\n'));
        QByteArray disposition = FindHeader(part.Headers, "Content-Disposition");
        part.Name = HeaderParameter(disposition, "name");
        part.FileName = HeaderParameter(disposition, "filename");
        part.Body = Body.mid(headEnd + HeaderEnd.size(), next - headEnd - HeaderEnd.size());
        parts.append(part);
        // Skips only the "\r\n", which leaves pos on the dashes of the next delimiter, as the loop
        // expects.
        pos = next + 2;
    }
    return parts;
}

// Decodes a chunked body; False while it is still incomplete.
bool TakeChunked(const QByteArray& Data, qsizetype Start, QByteArray& Body, qsizetype& End) {
    // Decoding starts afresh on each call, as Body is cleared. With Start 0,
    // "3\r\nabc\r\n0\r\n\r\n" gives size 3 with data at 3, then the zero chunk at 8, and End
    // becomes 13, just past the last line break.
    qsizetype pos = Start;
    Body.clear();
    for (;;) {
        qsizetype lineEnd = Data.indexOf("\r\n", pos);
        if (lineEnd < 0)
            return false;
        bool ok = false;
        // The size is hexadecimal and may carry an extension after a semicolon: "1a;x=y" means 26
        // bytes.
        qsizetype size =
            Data.mid(pos, lineEnd - pos).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok)
            return false;
        pos = lineEnd + 2;
        if (size == 0) {
            qsizetype trailerEnd = Data.indexOf("\r\n", pos);
            End = trailerEnd < 0 ? -1 : trailerEnd + 2;
            return trailerEnd >= 0;
        }
        // The 2 is the line break after the chunk's data; the chunk counts as arrived only with
        // it.
        if (Data.size() < pos + size + 2)
            return false;
        Body += Data.mid(pos, size);
        pos += size + 2;
    }
}

} // namespace

TScriptedReply TScriptedReply::Text(const QByteArray& Body, int Status) {
    TScriptedReply reply;
    reply.Body = Body;
    reply.Status = Status;
    return reply;
}

TScriptedReply TScriptedReply::Silent() {
    TScriptedReply reply;
    reply.NeverAnswer = true;
    return reply;
}

TScriptedReply TScriptedReply::Dropped() {
    TScriptedReply reply;
    reply.DropConnection = true;
    return reply;
}

TScriptedReply TScriptedReply::Truncated(const QByteArray& Body) {
    TScriptedReply reply = Text(Body);
    // For the body "abc" the head announces 1003 bytes and 3 follow. A declared length also makes
    // Answer close the connection, so the client meets the end early instead of waiting for the
    // rest.
    reply.DeclaredLength = Body.size() + 1000;
    return reply;
}

QByteArray TRecordedRequest::Header(const QByteArray& Name) const {
    return FindHeader(Headers, Name);
}

QList<QPair<QByteArray, QByteArray>> TRecordedRequest::Fields() const {
    QList<QPair<QByteArray, QByteArray>> fields;
    for (const TRecordedPart& part : Parts)
        fields.append({part.Name, part.Body});
    return fields;
}

TLocalHttpServer::TLocalHttpServer() : FServer(new TSocketServer(this)) {
    connect(FServer, &QTcpServer::newConnection, this, &TLocalHttpServer::OnConnection);
    // Port 0 lets the system choose a free port, which Port() then reads back.
    FServer->listen(QHostAddress::LocalHost, 0);
}

TLocalHttpServer::~TLocalHttpServer() {
    // keys() is a copy, which the loop needs: abort() emits disconnected, and that handler removes
    // the socket from FBuffers.
    for (QTcpSocket* socket : FBuffers.keys())
        socket->abort();
}

quint16 TLocalHttpServer::Port() const {
    return FServer->serverPort();
}

QString TLocalHttpServer::Url(const QString& Path) const {
    // The path goes in last, so the percent sign of a path such as "/a%20b" is not read as a place
    // marker.
    return QString("http://127.0.0.1:%1%2").arg(Port()).arg(Path);
}

QString TLocalHttpServer::HttpsUrl(const QString& Path) const {
    return QString("https://127.0.0.1:%1%2").arg(Port()).arg(Path);
}

bool TLocalHttpServer::EnableHttps(QString* Error) {
    const TTestCertificate& made = TestCertificate();
    QFile key(made.Key);
    QString problem = made.Error;
    if (problem.isEmpty() && key.open(QIODevice::ReadOnly)) {
        FServer->Key = QSslKey(key.readAll(), QSsl::Rsa);
        FServer->Certificate = QSslCertificate::fromPath(made.Certificate).value(0);
    }
    // Covers a key file that did not open as well as files that did not parse, since both leave a
    // null key or certificate.
    if (problem.isEmpty() && (FServer->Key.isNull() || FServer->Certificate.isNull()))
        problem = "The test certificate could not be read.";
    if (problem.isEmpty())
        Trust(FServer->Certificate);
    // Error is written on success too, and is then empty.
    if (Error)
        *Error = problem;
    return problem.isEmpty();
}

void TLocalHttpServer::SetReply(const QByteArray& Path, const TScriptedReply& Reply) {
    FReplies.insert(Path, Reply);
}

void TLocalHttpServer::SetReply(const QByteArray& Path, const QByteArray& Body, int Status) {
    SetReply(Path, TScriptedReply::Text(Body, Status));
}

void TLocalHttpServer::QueueReplies(const QByteArray& Path, const QList<TScriptedReply>& Replies) {
    // Adds to the replies still waiting for this path, whereas SetReply replaces the earlier one.
    FQueued[Path] += Replies;
}

QList<TRecordedRequest> TLocalHttpServer::RequestsTo(const QByteArray& Path) const {
    QList<TRecordedRequest> found;
    for (const TRecordedRequest& request : FRequests)
        if (request.Path == Path)
            found.append(request);
    return found;
}

void TLocalHttpServer::OnConnection() {
    // Several connections may be waiting by the time the signal is handled, so all are taken.
    while (QTcpSocket* socket = FServer->nextPendingConnection()) {
        FBuffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            FBuffers.remove(socket);
            // The socket is still emitting its signal here, so it may only be deleted later.
            socket->deleteLater();
        });
    }
}

bool TLocalHttpServer::StartedTls(QTcpSocket* Socket) {
    // Only the very first byte of a connection decides, hence the checks for an unencrypted mode
    // and an empty buffer. A plain request opens with a letter, such as "G" (71). peek leaves the
    // byte in place, because the handshake needs it.
    auto* ssl = qobject_cast<QSslSocket*>(Socket);
    // A TLS connection opens with a handshake record, whose first byte is 22.
    if (!ssl || ssl->mode() != QSslSocket::UnencryptedMode || !FBuffers[Socket].isEmpty() ||
        ssl->peek(1) != QByteArray(1, 22))
        return false;
    ssl->startServerEncryption();
    return true;
}

void TLocalHttpServer::OnData(QTcpSocket* Socket) {
    if (StartedTls(Socket))
        return;
    FBuffers[Socket] += Socket->readAll();
    // One read may bring several requests or just a piece of one. The loop asks contains() first,
    // as FBuffers[Socket] would insert a new entry for a socket that is gone.
    TRecordedRequest request;
    // A dropped connection takes its buffer with it while we answer.
    while (FBuffers.contains(Socket) && TakeRequest(FBuffers[Socket], request)) {
        const auto* ssl = qobject_cast<QSslSocket*>(Socket);
        request.Secure = ssl && ssl->isEncrypted();
        FRequests.append(request);
        Answer(Socket, request);
    }
}

// Takes one complete request off the front of Buffer. On False the buffer is untouched, so the
// next call starts over with more data; Request may then be partly filled and must not be used.
bool TLocalHttpServer::TakeRequest(QByteArray& Buffer, TRecordedRequest& Request) {
    qsizetype headEnd = Buffer.indexOf(HeaderEnd);
    if (headEnd < 0)
        return false;
    QList<QByteArray> lines = Buffer.left(headEnd).split('\n');
    QList<QByteArray> start = lines.takeFirst().trimmed().split(' ');
    Request = TRecordedRequest();
    Request.Method = start.value(0);
    // value() gives an empty array when the request line is too short. The target "/a?b=1" becomes
    // Path "/a" and Query "b=1".
    QByteArray target = start.value(1);
    qsizetype query = target.indexOf('?');
    Request.Path = query < 0 ? target : target.left(query);
    Request.Query = query < 0 ? QByteArray() : target.mid(query + 1);
    Request.Headers = ParseHeaders(lines);
    qsizetype bodyStart = headEnd + HeaderEnd.size();
    qsizetype end = -1;
    if (Request.Header("Transfer-Encoding").toLower().contains("chunked")) {
        if (!TakeChunked(Buffer, bodyStart, Request.Body, end))
            return false;
    } else {
        // A missing Content-Length converts to 0, so a plain GET ends with its head.
        qsizetype length = Request.Header("Content-Length").toLongLong();
        if (Buffer.size() < bodyStart + length)
            return false;
        Request.Body = Buffer.mid(bodyStart, length);
        end = bodyStart + length;
    }
    // Removes exactly this request; bytes of a following one move to the front for the next turn.
    Buffer.remove(0, end);
    QByteArray type = Request.Header("Content-Type");
    // Only the comparison is in lower case. The boundary comes from the value as sent, because its
    // case matters when the body is searched.
    if (type.toLower().startsWith("multipart/"))
        Request.Parts = ParseMultipart(Request.Body, HeaderParameter(type, "boundary"));
    return true;
}

void TLocalHttpServer::Answer(QTcpSocket* Socket, const TRecordedRequest& Request) {
    // Queued replies are used up first, then the path's lasting reply, then a 404.
    QList<TScriptedReply>& queued = FQueued[Request.Path];
    TScriptedReply reply = !queued.isEmpty()
                               ? queued.takeFirst()
                               : FReplies.value(Request.Path, TScriptedReply{404, "Not Found", {}});
    if (reply.NeverAnswer)
        return;
    if (reply.DropConnection) {
        // abort() runs the disconnected handler at once, which removes the buffer and so ends the
        // loop in OnData.
        Socket->abort();
        return;
    }
    bool close = Request.Header("Connection").toLower() == "close" || reply.DeclaredLength >= 0;
    // The client may hang up before the timer fires; the pointer is null once the socket is
    // deleted. Even a delay of 0 sends only after control is back in the event loop.
    QPointer<QTcpSocket> socket(Socket);
    QTimer::singleShot(reply.DelayMs, this, [socket, reply, close] {
        if (socket)
            Send(socket, reply, close);
    });
}

void TLocalHttpServer::Send(QTcpSocket* Socket, const TScriptedReply& Reply, bool Close) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(Reply.Status) + " Scripted\r\n";
    qint64 length = Reply.DeclaredLength >= 0 ? Reply.DeclaredLength : Reply.Body.size();
    head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    // A scripted Content-Type takes the place of the default one, so the head does not carry two.
    bool typed = !FindHeader(Reply.Headers, "Content-Type").isEmpty();
    if (!typed)
        head += "Content-Type: text/html\r\n";
    for (const auto& [name, value] : Reply.Headers)
        head += name + ": " + value + "\r\n";
    if (Close)
        head += "Connection: close\r\n";
    Socket->write(head + "\r\n" + Reply.Body);
    // Closes only after the bytes written above have gone out, unlike abort().
    if (Close)
        Socket->disconnectFromHost();
}

TRefusingLocalPort::TRefusingLocalPort() : FHolder(std::make_unique<QTcpSocket>()) {
    // DontShareAddress keeps other sockets from binding the same port.
    FHolder->bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
}

// Defined here because the unique_ptr needs the full QTcpSocket type, which the header only
// declares.
TRefusingLocalPort::~TRefusingLocalPort() = default;

quint16 TRefusingLocalPort::Port() const {
    return FHolder->localPort();
}
