/*
 * Runs PHP's built-in web server as a child process on a local port. Start builds the command
 * line, then sets environment and working folder, which must be in place before the process
 * starts, and passes on the startup line to wait for.
 */
#include "PhpServer.h"

#include "ServerProcess.h"
#include "TempProgramFolder.h"

#include <csignal>
#include <unistd.h>

TPhpServer::TPhpServer(const QString& DocumentRoot, const QString& RouterScript,
                       const QStringList& IniSettings, int Workers, quint16 Port)
    : FWorkers(Workers) {
    StartOnLocalPort(
        Port, [&](quint16 Free) { return Start(DocumentRoot, RouterScript, IniSettings, Free); });
}

// A negative id signals a whole process group. The group has the server's process id only because
// Start calls setpgid, which it does just when there are workers.
TPhpServer::~TPhpServer() {
    // The workers share the server's process group and go with it.
    if (FWorkers > 0 && Running())
        ::kill(-static_cast<pid_t>(FProcess->Process().processId()), SIGTERM);
}

bool TPhpServer::Running() const {
    return FProcess && FProcess->Running();
}

QString TPhpServer::Url(const QString& Path) const {
    return QString("http://127.0.0.1:%1%2").arg(FPort).arg(Path);
}

QString TPhpServer::Log() const {
    return FProcess ? FProcess->Log() : QString();
}

// Another call replaces the port, process and error of the one before.
bool TPhpServer::Start(const QString& DocumentRoot, const QString& RouterScript,
                       const QStringList& IniSettings, quint16 Port) {
    FPort = Port;
    QStringList arguments;
    for (const QString& setting : IniSettings)
        arguments << "-d" << setting;
    arguments << "-S" << QString("127.0.0.1:%1").arg(FPort) << "-t" << DocumentRoot;
    if (!RouterScript.isEmpty())
        arguments << RouterScript;
    // PHP's workers outlive the server they belong to unless the whole process group is stopped.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A value inherited from the test's own environment would start workers even when FWorkers is
    // 0.
    environment.remove("PHP_CLI_SERVER_WORKERS");
    FProcess = std::make_unique<TServerProcess>(FLogDir.filePath("php.log"));
    if (FWorkers > 0) {
        environment.insert("PHP_CLI_SERVER_WORKERS", QString::number(FWorkers));
        // Runs in the child before php starts and makes it the leader of a new group, so the test
        // process stays outside the group that the destructor signals.
        FProcess->Process().setChildProcessModifier([] { ::setpgid(0, 0); });
    }
    FProcess->Process().setProcessEnvironment(environment);
    FProcess->Process().setWorkingDirectory(DocumentRoot);
    const bool started = FProcess->Start(
        "php", arguments, QString("Development Server (http://127.0.0.1:%1) started").arg(FPort),
        15000);
    FError = FProcess->Error();
    return started;
}

QString DeclaredCharsetRouter() {
    return SourceFile("testsupport/web/declared-charset.php");
}
