// PHP's built-in web server on 127.0.0.1 with an ephemeral port, serving a
// document root (through an optional router script), with as many worker
// processes as asked for, so that requests run side by side. Stopped with the
// object, its workers included.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TServerProcess;

class TPhpServer {
  public:
    // IniSettings are "name=value" texts handed to PHP with -d; no Workers
    // means one process that answers one request at a time; no Port, a free one.
    explicit TPhpServer(const QString& DocumentRoot, const QString& RouterScript = QString(),
                        const QStringList& IniSettings = QStringList(), int Workers = 0,
                        quint16 Port = 0);
    ~TPhpServer();
    TPhpServer(const TPhpServer&) = delete;
    TPhpServer& operator=(const TPhpServer&) = delete;

    bool Running() const;
    QString Error() const { return FError; }
    quint16 Port() const { return FPort; }
    // "http://127.0.0.1:PORT" + Path.
    QString Url(const QString& Path = "/") const;
    // What the server wrote so far: its access lines, PHP's warnings and errors.
    QString Log() const;

  private:
    bool Start(const QString& DocumentRoot, const QString& RouterScript,
               const QStringList& IniSettings, quint16 Port);

    QTemporaryDir FLogDir;
    int FWorkers = 0;
    QString FError;
    quint16 FPort = 0;
    std::unique_ptr<TServerProcess> FProcess;
};

// A router that serves the document root under "/utf-8/" with a UTF-8 charset declared
// for each text file and under "/none/" with none, running PHP scripts there.
QString DeclaredCharsetRouter();
