// https for the local test servers: a certificate for 127.0.0.1 that openssl makes
// once per test run, and a front on its own port that hands every request on to an
// http server of 127.0.0.1, as a host's TLS terminator does. Stopped with the object.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class TServerProcess;

struct TTestCertificate {
    QString Certificate; // PEM, also the authority that signed it
    QString Key;
    QString Error; // empty when openssl made both
};
const TTestCertificate& TestCertificate();
// The PHP setting that makes PHP's https requests trust the test certificate.
QString PhpTrustsTestCertificate();

class THttpsFront {
  public:
    explicit THttpsFront(quint16 TargetPort);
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
