// The assistant's saved messages, forum accounts and link templates, each list
// kept in its own caret-record file in the program folder.
#pragma once

#include "platform/RecordList.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

class TFMessage {
  public:
    QString Subject;
    QString Body;
};

class TForum {
  public:
    QString URL;
    QString Username;
    QString Password; // plain in memory, protected in the file
};

class TFormat {
  public:
    QString Name;
    QString LinkOpen;
    QString LinkMiddle;
    QString LinkEnd;
    QString Email;
};

// Raised when a list file cannot be read or written.
class EFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A list whose file is read once and, for the writable ones, rewritten whole.
// After a failed read the file is never replaced, so what it held is not lost.
template <typename TRecord> class TRecordFileList : public TRecordList<TRecord> {
  public:
    void LoadAll();

  protected:
    TRecordFileList(QString FileName, int FieldCount)
        : FFileName(std::move(FileName)), FFieldCount(FieldCount) {}
    void WriteAll(const QString& Header) const;
    // The record's fields as the file holds them, in file order, and the record made from them.
    virtual QStringList FieldsOf(const TRecord& Record) const = 0;
    virtual std::unique_ptr<TRecord> RecordOf(const QStringList& Fields) const = 0;
    // The entry string: the record's first field as typed.
    virtual QString KeyOf(const TRecord& Record) const = 0;

  private:
    QString FFileName;
    int FFieldCount;
    bool FReadFailed = false;
};

class TFMessages final : public TRecordFileList<TFMessage> {
  public:
    TFMessages();
    void SaveAll() const;

  protected:
    QStringList FieldsOf(const TFMessage& Record) const override;
    std::unique_ptr<TFMessage> RecordOf(const QStringList& Fields) const override;
    QString KeyOf(const TFMessage& Record) const override { return Record.Subject; }
};

class TForums final : public TRecordFileList<TForum> {
  public:
    TForums();
    // A new password that cannot be protected is not written (see
    // UnkeptPasswords); the file keeps the account's stored value.
    void SaveAll() const;
    // The addresses of the accounts whose stored password did not decipher at
    // loading: their password is empty, and the stored value is written back
    // untouched until a new one is entered.
    QStringList UnreadablePasswords() const { return FUnreadable; }
    // The addresses of the accounts whose new password the last save could not keep.
    QStringList UnkeptPasswords() const { return FUnkept; }

  protected:
    QStringList FieldsOf(const TForum& Record) const override;
    std::unique_ptr<TForum> RecordOf(const QStringList& Fields) const override;
    QString KeyOf(const TForum& Record) const override { return Record.URL; }

  private:
    struct TStoredPassword {
        QString Plain;
        QString Stored;
    };
    // Enciphering takes a key derivation each time, so a password is enciphered
    // again only when it changed; the whole file is rewritten at every keystroke.
    QString StoredPassword(const TForum& Record) const;
    mutable std::unordered_map<const TForum*, TStoredPassword> FStored;
    mutable QStringList FUnreadable;
    mutable QStringList FUnkept;
};

// How messages name an account's password.
QString ForumPasswordName(const QString& URL);

// Supplied with the program and never written by it.
class TFormats final : public TRecordFileList<TFormat> {
  public:
    TFormats();

  protected:
    QStringList FieldsOf(const TFormat& Record) const override;
    std::unique_ptr<TFormat> RecordOf(const QStringList& Fields) const override;
    QString KeyOf(const TFormat& Record) const override { return Record.Name; }
};

// A message field's line breaks, carets and characters outside the code page as
// "Messages.dat" holds them, and back.
QString EscapeField(const QString& S);
QString UnescapeField(const QString& S);
// What an account's address and user name cannot hold: "Forums.dat" has no escapes.
bool IsUnstorableInAccount(QChar C);
// Why an account with this address and user name cannot be stored, or empty when it can.
QString UnstorableAccountText(const QString& URL, const QString& Username);
