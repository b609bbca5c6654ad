/*
 * Makes a MariaDB data folder once as a template, copies it for each server object, starts
 * mariadbd on the copy and talks to it through the mariadb client. The constructor goes through
 * the steps in order, and the first to fail leaves its reason in FError, which makes Running()
 * false. Each RunSql call is a client process of its own, so session variables or an open
 * transaction do not last into the next call.
 */
#include "MariaDbServer.h"

#include "ExternalTools.h"
#include "ServerProcess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <unistd.h>

namespace {

// Small and fast rather than durable: the data lives for one test.
const QStringList ServerOptions = {"--innodb-log-file-size=4M",
                                   "--innodb-buffer-pool-size=64M",
                                   "--innodb-flush-log-at-trx-commit=0",
                                   "--innodb-doublewrite=0",
                                   "--skip-performance-schema",
                                   "--character-set-server=utf8mb4",
                                   "--collation-server=utf8mb4_unicode_ci"};

// The server refuses to run as root unless told to.
QStringList UserOption() {
    return geteuid() == 0 ? QStringList{"--user=root"} : QStringList{};
}

// mariadb-install-db takes seconds, so its data folder is made once per user
// and server version, kept in the temporary folder, and every server starts
// from a copy of it.
struct TInstalledTemplate {
    QString Folder;
    QString Error;
    QString DataPath() const { return Folder + "/data"; }
};

// Not QDir::tempPath(): tests point TMPDIR at folders of their own that go with them.
QString TemplateFolder() {
    // User id and the program's modification time are part of the name, so an updated server gets
    // a new template: user 1000 and time 500 give a name ending in "-1000-500".
    const QFileInfo server(QStandardPaths::findExecutable("mariadbd", {"/usr/sbin", "/usr/bin"}));
    const QString base = QFileInfo("/tmp").isWritable() ? "/tmp" : QDir::tempPath();
    return base + QString("/tovik-mariadb-%1-%2")
                      .arg(getuid())
                      .arg(server.lastModified().toSecsSinceEpoch());
}

TInstalledTemplate Install(const QString& Folder) {
    TInstalledTemplate result{Folder, {}};
    // The marker is created last, so a folder without it comes from an install that did not
    // finish, and is made anew.
    const QString ready = Folder + "/ready";
    if (QFile::exists(ready))
        return result;
    QDir(Folder).removeRecursively();
    QDir().mkpath(Folder);
    const ToolResult run =
        RunTool("mariadb-install-db",
                QStringList{"--no-defaults", "--datadir=" + result.DataPath(),
                            "--auth-root-authentication-method=normal", "--skip-test-db",
                            // Parallel installs clash in a shared /tmp.
                            "--tmpdir=" + Folder} +
                    UserOption() + ServerOptions,
                180000);
    // The order matters: the marker file is only opened, and so created, after the install has
    // started and ended with 0.
    if (!run.Started || run.ExitCode != 0 || !QFile(ready).open(QIODevice::WriteOnly))
        result.Error = "mariadb-install-db failed: " + run.Errors + run.Output;
    return result;
}

// Looked for at every start: the folder may have been cleaned away meanwhile.
TInstalledTemplate InstalledTemplate() {
    const QString folder = TemplateFolder();
    // Test processes start in parallel: one installs, the others wait for it.
    QLockFile lock(folder + ".lock");
    // A lock counts as stale after 5 minutes. It lies beside the folder, not in it, so Install can
    // delete the folder while holding it; it is released when this function returns.
    lock.setStaleLockTime(300000);
    lock.lock();
    return Install(folder);
}

} // namespace

TMariaDbServer::TMariaDbServer(const QString& Database)
    : FDatabase(Database), FSocketDir(QDir::tempPath() + "/mdb-XXXXXX") {
    // The "-" is needed because the client would fail on naming a database that does not exist
    // yet. If the statement fails, FError is set and Running() is False although the process is
    // up.
    if (Start() &&
        !RunSql("CREATE DATABASE `" + FDatabase + "` CHARACTER SET utf8mb4", nullptr, "-"))
        FError = "creating the database failed: " + FLastSqlError;
}

TMariaDbServer::~TMariaDbServer() = default;

bool TMariaDbServer::Running() const {
    return FProcess && FProcess->Running() && FError.isEmpty();
}

bool TMariaDbServer::Start() {
    const TInstalledTemplate installed = InstalledTemplate();
    if (!installed.Error.isEmpty()) {
        FError = installed.Error;
        return false;
    }
    FSocket = FSocketDir.path() + "/s";
    // Measured in UTF-8 bytes, since the system's limit is in bytes too. A path like
    // "/tmp/mdb-abcdef/s" takes 17.
    if (!FSocketDir.isValid() || FSocket.toUtf8().size() > 100) {
        FError = "no short folder for the server's socket";
        return false;
    }
    // The target does not exist yet, so cp gives the copy this name instead of placing it inside.
    const QString data = FDataDir.path() + "/data";
    const ToolResult copy = RunTool("cp", {"-a", installed.DataPath(), data});
    if (copy.ExitCode != 0) {
        FError = "copying the data folder failed: " + copy.Errors;
        return false;
    }
    FProcess = std::make_unique<TServerProcess>(FDataDir.filePath("server.log"));
    const QStringList arguments = QStringList{"--no-defaults",
                                              "--datadir=" + data,
                                              "--socket=" + FSocket,
                                              "--skip-networking",
                                              "--pid-file=" + FDataDir.filePath("server.pid"),
                                              "--tmpdir=" + FDataDir.path()} +
                                  UserOption() + ServerOptions;
    // The socket file is checked first, which saves starting a client while there is nothing to
    // connect to. The query then shows that the server really answers; it names no database, as
    // none has been created.
    const bool started = FProcess->Start(
        "mariadbd", arguments,
        [this] { return QFile::exists(FSocket) && RunSql("SELECT 1", nullptr, "-"); }, 60000);
    if (!started)
        FError = FProcess->Error();
    return started;
}

bool TMariaDbServer::RunSql(const QString& Sql, QString* Output, const QString& Database) {
    // MariaDB programs accept --no-defaults only as the first option.
    QStringList arguments{"--no-defaults",       "--socket=" + FSocket,
                          "--user=root",         "--batch",
                          "--skip-column-names", "--default-character-set=utf8mb4"};
    const QString database = Database.isEmpty() ? FDatabase : Database;
    if (database != "-")
        arguments << database;
    QProcess client;
    client.start("mariadb", arguments);
    if (!client.waitForStarted(10000))
        return false;
    client.write(Sql.toUtf8());
    // The end of its input makes the client finish and exit; without this the wait below would run
    // to its limit.
    client.closeWriteChannel();
    if (!client.waitForFinished(300000)) {
        client.kill();
        // Waits for the killed process to be gone before its QProcess is destroyed.
        client.waitForFinished();
        return false;
    }
    // Also filled when a statement failed, with the rows printed before it.
    if (Output)
        *Output = QString::fromUtf8(client.readAllStandardOutput());
    // The exit code means something only after a normal exit, so both are checked.
    const bool ok = client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
    if (!ok)
        FLastSqlError = QString::fromUtf8(client.readAllStandardError());
    return ok;
}

QString TMariaDbServer::Query(const QString& Sql) {
    QString output;
    // The result is dropped here, so an empty string may mean no rows or a failure; call RunSql
    // where that matters.
    RunSql(Sql, &output);
    return output;
}

bool TMariaDbServer::LoadSchema(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The whole file goes through one client, so its SET statements hold to the end of the file.
    return RunSql(QString::fromUtf8(file.readAll()));
}

bool TMariaDbServer::CreateUser(const QString& User, const QString& Password) {
    const QString account = SqlString(User) + "@'localhost'";
    return RunSql("CREATE USER " + account + " IDENTIFIED BY " + SqlString(Password) +
                  ";\nGRANT ALL ON `" + FDatabase + "`.* TO " + account + ";");
}

QString TMariaDbServer::SqlString(const QString& Text) {
    QString escaped = Text;
    // Backslashes come first, or those added for the quotes would be doubled: "it's" becomes
    // 'it\'s', while the other order would give 'it\\'s, where the literal ends too soon.
    escaped.replace('\\', "\\\\").replace('\'', "\\'").replace(QChar(0), "\\0");
    return '\'' + escaped + '\'';
}

QStringList TMariaDbServer::PhpIniSettings() const {
    return {"mysqli.default_socket=" + FSocket, "pdo_mysql.default_socket=" + FSocket};
}
