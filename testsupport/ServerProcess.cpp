#include "ServerProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

TServerProcess::TServerProcess(const QString& LogFile) : FLogFile(LogFile) {
    FProcess.setStandardOutputFile(LogFile, QIODevice::Append);
    FProcess.setStandardErrorFile(LogFile, QIODevice::Append);
}

TServerProcess::~TServerProcess() {
    if (FProcess.state() == QProcess::NotRunning)
        return;
    FProcess.terminate();
    if (!FProcess.waitForFinished(20000)) {
        FProcess.kill();
        FProcess.waitForFinished();
    }
}

QString TServerProcess::Log() const {
    QFile file(FLogFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool TServerProcess::Start(const QString& Program, const QStringList& Arguments,
                           const std::function<bool()>& Answers, int TimeoutMs) {
    FProcess.start(Program, Arguments);
    if (!FProcess.waitForStarted(10000)) {
        FError = Program + " could not be started";
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < TimeoutMs) {
        if (!Running()) {
            FError = Program + " stopped: " + Log();
            return false;
        }
        if (Answers())
            return true;
        QThread::msleep(20);
    }
    FError = Program + " did not answer: " + Log();
    return false;
}

quint16 FreeLocalPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool LocalPortAnswers(quint16 Port) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, Port);
    return probe.waitForConnected(200);
}
