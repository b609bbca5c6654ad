// A small INI reader and writer that keeps the file's order and quoting
// (sections and keys compare without regard to case, as on Windows).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TIniFile {
  public:
    // Settings files are small; a larger one is refused rather than read at every setting.
    static constexpr qint64 MaxSize = 1024 * 1024;

    explicit TIniFile(const QString& FileName);

    // False when the file does not exist or cannot be read; the object is then empty.
    bool Loaded() const { return FLoaded; }
    // Why a file that exists could not be read; empty when it was read or does not exist.
    QString ReadError() const { return FReadError; }
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    int ReadInteger(const QString& Section, const QString& Ident, int Default) const;
    bool SectionExists(const QString& Section) const;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    // Puts this object's writes into the file as it is now and replaces it atomically,
    // so that what another copy of a program wrote meanwhile stays.
    bool UpdateFile() const;

  private:
    struct TWrite {
        QString Section, Ident, Value;
    };

    QString FFileName;
    QStringList FLines;
    QList<TWrite> FWrites;
    bool FLoaded = false;
    QString FReadError;
};
