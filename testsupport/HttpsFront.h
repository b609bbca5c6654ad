// https for the local test servers that run outside this process (PHP's web server):
// a front on its own port with the test certificate that hands every request on to
// an http server of 127.0.0.1, as a host's TLS terminator does. Stopped with the object.
#pragma once

#include "TestCertificate.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class TServerProcess;

// The PHP setting that makes PHP's https requests trust the test certificate.
QString PhpTrustsTestCertificate();

class THttpsFront {
  public:
    // No Port: a free one.
    explicit THttpsFront(quint16 TargetPort, quint16 Port = 0);
    ~THttpsFront();
    THttpsFront(const THttpsFront&) = delete;
    THttpsFront& operator=(const THttpsFront&) = delete;

    bool Running() const;
    QString Error() const { return FError; }
    quint16 Port() const { return FPort; }
    QString Host() const { return QString("127.0.0.1:%1").arg(FPort); }
    // "https://127.0.0.1:PORT" + Path.
    QString Url(const QString& Path = "/") const { return "https://" + Host() + Path; }

  private:
    QTemporaryDir FLogDir;
    QString FError;
    quint16 FPort = 0;
    std::unique_ptr<TServerProcess> FProcess;
};
