// Fresh per-user folders for one test: the user's configuration, data, cache
// and temporary folders point into a temporary folder while the object lives,
// so browser profiles, key files and private copies never touch the real ones.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

class TempUserFolders {
  public:
    TempUserFolders();
    ~TempUserFolders();
    TempUserFolders(const TempUserFolders&) = delete;
    TempUserFolders& operator=(const TempUserFolders&) = delete;

    QString Path() const { return FDir.path(); }
    QString ConfigFolder() const { return FDir.filePath("config"); }
    QString DataFolder() const { return FDir.filePath("data"); }
    QString TempFolder() const { return FDir.filePath("tmp"); }

  private:
    QTemporaryDir FDir;
    QList<QPair<QByteArray, QByteArray>> FSaved;
};
