// The directory organiser's records and lists: projects (the sites the user
// promotes) in "Projects.dat" and web directories in the enciphered
// "Directories.dat", both one caret record per line. No widgets here: the
// line readers and writers work on plain text.
#pragma once

#include "platform/RecordList.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>

class TDProject {
  public:
    QString ProjName, FirstName, LastName, Email, Username;
    // Kept as stored: protected, or plain from an older file; see ProtectSecret.
    QString Password;
    // A password entered while no key could protect it: kept for this session
    // and protected at the next save that has a key.
    std::optional<QString> UnkeptPassword;
    QString Address, City, State, Zip, MainURL, RecpURL;
    // One entry per line, line breaks packed as "$$".
    QString Titles, Description, Keywords;
    QString Extra; // carried along, never shown
};

class TDDirectory {
  public:
    QString Title, URL, Category, DirType, PageRank, Extra, AlexaRank;
};

// The list key of a name: ASCII letters in upper case, everything else as is.
QString RecordKey(const QString& Name);

// The order of the fields in a file line.
template <class TRecord> using TFieldOrder = std::span<QString TRecord::*const>;

// A list of one of the two files: entries in file order, each keyed by the
// upper-case name of the record it owns.
template <class TRecord> class TDRecordList : public TRecordList<TRecord> {
  public:
    void ClearAll() { this->Clear(); }

    // The lines of every entry, in list order, and the reverse.
    QStringList Lines() const;
    void AddLines(const QStringList& Lines);

    // True when the list file was there but could not be read whole: it is then
    // never replaced by what was read, only kept aside (see SaveFile).
    bool Unreadable() const { return FUnreadable; }
    // Why it could not be read, for the user; empty when it was read but did not
    // decipher whole.
    const QString& UnreadReason() const { return FUnreadReason; }

  protected:
    static TFieldOrder<TRecord> FileFields();
    // Runs Write to replace the file, unless the list did not read: then
    // nothing is written while nothing changed, and otherwise the old file is
    // also kept under its aside name (KeptAsideName) once Write has succeeded;
    // a failed Write leaves it where it was, and no aside copy.
    bool SaveFile(const QString& Path, const std::function<bool()>& Write);

    bool FUnreadable = false;
    QString FUnreadReason;
};

// Where an unreadable list file is kept when a new list replaces it:
// "Directories.dat.unread", or ".unread-2" and so on when that is taken.
QString KeptAsideName(const QString& Path);

class TDProjects : public TDRecordList<TDProject> {
  public:
    // Appends the projects of "Projects.dat"; a missing file adds nothing.
    // False when the file is there and cannot be read.
    bool LoadAll();
    // Replaces "Projects.dat" atomically; passwords are written protected. A
    // new password that cannot be protected is left out and the stored value
    // kept (see UnkeptPasswords); every other field is saved.
    bool SaveAll();
    // The names of the projects whose new password the last save could not keep.
    QStringList UnkeptPasswords() const { return FUnkeptPasswords; }

  private:
    void ProtectPassword(TDProject& Project);

    QStringList FUnkeptPasswords;
};

class TDDirectories : public TDRecordList<TDDirectory> {
  public:
    // Appends the directories of "Directories.dat"; a missing file adds nothing.
    // False when the file could not be read or did not decipher (wrong
    // passphrase, damaged): what did come out is listed, and the file itself
    // is kept (see SaveAll).
    bool LoadAll();
    // Replaces "Directories.dat" atomically; the plain text stays in memory.
    // A list too large to be read back is not written. Why it failed goes to Error.
    bool SaveAll(QString* Error = nullptr);
};

// How messages name a project's password.
QString ProjectPasswordName(const QString& ProjName);

QString ProjectsFile();
QString DirectoriesFile();
