// A private MariaDB server for one test: a fresh data folder in the temporary
// folder, no network (a socket only), root without a password, one database
// made for the test. Stopped and removed with the object.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class TServerProcess;

class TMariaDbServer {
  public:
    explicit TMariaDbServer(const QString& Database = "tovik_test");
    ~TMariaDbServer();
    TMariaDbServer(const TMariaDbServer&) = delete;
    TMariaDbServer& operator=(const TMariaDbServer&) = delete;

    // False when the server could not be set up; Error() says why.
    bool Running() const;
    QString Error() const { return FError; }
    QString SocketPath() const { return FSocket; }
    QString Database() const { return FDatabase; }

    // Runs SQL as root in the test's database (or none, when Database is "-"):
    // the rows come back tab-separated, one per line, without column names.
    bool RunSql(const QString& Sql, QString* Output = nullptr, const QString& Database = QString());
    QString Query(const QString& Sql);
    // The client's complaint about the last statement that failed.
    QString SqlError() const { return FLastSqlError; }
    bool LoadSchema(const QString& FileName);
    // A user with every right on the test's database, from this machine only.
    bool CreateUser(const QString& User, const QString& Password);

    // A string as an SQL literal, quotes included.
    static QString SqlString(const QString& Text);
    // PHP settings that point mysqli and PDO's "localhost" at this server.
    QStringList PhpIniSettings() const;

  private:
    bool Start();

    QString FDatabase;
    QTemporaryDir FSocketDir; // kept short: socket paths are limited to 107 bytes
    QTemporaryDir FDataDir;
    QString FSocket;
    QString FError;
    QString FLastSqlError;
    std::unique_ptr<TServerProcess> FProcess;
};
