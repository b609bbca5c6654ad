/*
 * Runs a server program and polls a condition until it holds, the process ends or time runs out.
 * Both output streams go to one log file, which supplies the error texts and, for the second
 * Start, the sign of readiness.
 */
#include "ServerProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>

TServerProcess::TServerProcess(const QString& LogFile) : FLogFile(LogFile) {
    // Both streams open the same file, so each must append or they would overwrite each other.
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
        // Checked before Answers, so that a reply from elsewhere does not count once this process
        // has ended.
        if (!Running()) {
            FError = Program + " stopped: " + Log();
            return false;
        }
        if (Answers())
            return true;
        // Waiting on the process, not sleeping, is what notices that it stopped.
        FProcess.waitForFinished(20);
    }
    FError = Program + " did not answer: " + Log();
    return false;
}

bool TServerProcess::Start(const QString& Program, const QStringList& Arguments,
                           const QString& ListeningLine, int TimeoutMs) {
    // The whole log is searched, so the file must not hold the line from an earlier run.
    return Start(
        Program, Arguments, [this, ListeningLine] { return Log().contains(ListeningLine); },
        TimeoutMs);
}

namespace {

quint16 FreeLocalPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The probe closes on return, which frees the port for the server.
    return probe.serverPort();
}

} // namespace

bool StartOnLocalPort(quint16 Port, const std::function<bool(quint16)>& StartOn) {
    // A given port gets one try; 0 gets up to five, each with a newly probed port.
    const int attempts = Port ? 1 : 5;
    for (int attempt = 0; attempt < attempts; ++attempt)
        if (StartOn(Port ? Port : FreeLocalPort()))
            return true;
    return false;
}
