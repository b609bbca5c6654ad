// One running copy of a program per program folder: two copies would each save
// their own lists and settings over the other's.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

class TProgramFolderLock {
  public:
    // Folder: the program folder, with its trailing "/"; Program: the executable's name.
    TProgramFolderLock(const QString& Folder, const QString& Program);
    ~TProgramFolderLock();
    TProgramFolderLock(const TProgramFolderLock&) = delete;
    TProgramFolderLock& operator=(const TProgramFolderLock&) = delete;

    // False only when another running copy holds the folder. The lock lies in the
    // folder, or, where the folder is read-only, in a per-user place named after
    // it; a lock left by a copy that crashed or was killed is taken over.
    bool Take();
    // What the user is told when Take failed.
    QString HeldMessage() const;

  private:
    bool TakeAt(const QString& LockPath);

    const QString FFolder;
    const QString FProgram;
    std::unique_ptr<QLockFile> FLock;
};
