// A fresh program folder for one test: the shell's AppPath points at it
// while the object lives.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TempProgramFolder {
  public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    // With the trailing "/".
    QString Path() const;
    QString File(const QString& Name) const { return Path() + Name; }
    void Write(const QString& Name, const QByteArray& Bytes) const;
    QByteArray Read(const QString& Name) const;
    bool Exists(const QString& Name) const;
    // The names of everything in the folder, sorted.
    QStringList Entries() const;
    // Copies the files and folders below Source (a folder anywhere) into the program folder.
    void CopyTree(const QString& Source) const;

  private:
    QTemporaryDir FDir;
};

// A file shipped in the source tree, by its path from the tree's root.
QString SourceFile(const QString& RelativePath);
