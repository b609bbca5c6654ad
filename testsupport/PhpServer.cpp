#include "PhpServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

TPhpServer::TPhpServer(const QString& DocumentRoot, const QString& RouterScript,
                       const QStringList& IniSettings) {
    // A port taken between the probe and PHP's start gets another try.
    for (int attempt = 0; attempt < 5 && !Start(DocumentRoot, RouterScript, IniSettings);
         ++attempt) {
    }
}

TPhpServer::~TPhpServer() {
    if (!FProcess)
        return;
    FProcess->terminate();
    if (!FProcess->waitForFinished(10000)) {
        FProcess->kill();
        FProcess->waitForFinished();
    }
}

bool TPhpServer::Running() const {
    return FProcess && FProcess->state() == QProcess::Running;
}

QString TPhpServer::Url(const QString& Path) const {
    return QString("http://127.0.0.1:%1%2").arg(FPort).arg(Path);
}

QString TPhpServer::Log() const {
    QFile file(FLogDir.filePath("php.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool TPhpServer::Start(const QString& DocumentRoot, const QString& RouterScript,
                       const QStringList& IniSettings) {
    FPort = FreePort();
    QStringList arguments;
    for (const QString& setting : IniSettings)
        arguments << "-d" << setting;
    arguments << "-S" << QString("127.0.0.1:%1").arg(FPort) << "-t" << DocumentRoot;
    if (!RouterScript.isEmpty())
        arguments << RouterScript;
    // With workers, PHP's children outlive the server they belong to.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("PHP_CLI_SERVER_WORKERS");
    FProcess = std::make_unique<QProcess>();
    FProcess->setProcessEnvironment(environment);
    FProcess->setWorkingDirectory(DocumentRoot);
    // A file, not a pipe: a full pipe would stall the server while a test waits elsewhere.
    FProcess->setStandardOutputFile(FLogDir.filePath("php.log"), QIODevice::Append);
    FProcess->setStandardErrorFile(FLogDir.filePath("php.log"), QIODevice::Append);
    FProcess->start("php", arguments);
    return WaitUntilReady();
}

bool TPhpServer::WaitUntilReady() {
    if (!FProcess->waitForStarted(10000)) {
        FError = "php could not be started";
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 15000) {
        if (FProcess->state() != QProcess::Running) {
            FError = "php stopped: " + Log();
            return false;
        }
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, FPort);
        if (probe.waitForConnected(200))
            return true;
        QThread::msleep(20);
    }
    FError = "php did not answer: " + Log();
    return false;
}
