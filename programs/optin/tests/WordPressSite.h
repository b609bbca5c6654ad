// A real WordPress for tests: Debian's copy of WordPress in a temporary
// folder below "/OptinBlog" of a PHP web server, on a MariaDB server of its own.
#pragma once

#include "MariaDbServer.h"
#include "PhpServer.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class TWordPressSite {
  public:
    // Copies WordPress, starts the servers and installs the blog.
    TWordPressSite();
    ~TWordPressSite();

    bool Ready() const { return FError.isEmpty(); }
    QString Error() const { return FError; }
    QString Url(const QString& Path) const { return FServer->Url("/OptinBlog" + Path); }
    QString Host() const { return QString("127.0.0.1:%1").arg(FServer->Port()); }
    QString PluginsFolder() const { return BlogFolder() + "/wp-content/plugins"; }
    // Runs PHP code with WordPress loaded (the code after "<?php"); False with
    // Error() when PHP fails. What the code prints comes back in Output.
    bool RunWithWordPress(const QString& Code, QString* Output = nullptr);
    // The lines of WordPress's debug log and the web server's log that name Word.
    QStringList LogLinesNaming(const QString& Word) const;

  private:
    QString BlogFolder() const { return FRoot.path() + "/OptinBlog"; }
    bool CopyWordPress();
    bool WriteConfig();

    TMariaDbServer FDatabase{"wordpress"};
    QTemporaryDir FRoot;
    std::unique_ptr<TPhpServer> FServer;
    QString FError;
};
