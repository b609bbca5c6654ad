// Small routines that every program shares.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <stdexcept>

class TEncryption;

// A colour as the programs store it: $00BBGGRR, the top byte marking system colours.
using TColor = uint32_t;

// Raised where a text is not a number of the expected kind.
class EConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The program folder with its trailing "/". Tests may point it elsewhere.
QString AppPath();
void SetAppPath(const QString& Folder);
// The folder of the running executable with its trailing "/"; empty when its name
// cannot be spelt as text (not valid UTF-8), so that no other folder stands in for it.
QString ExecutableFolder();
const QString ProgramFolderUnusableMessage =
    QStringLiteral("The program cannot run from its folder, because the folder's name is not "
                   "valid text. Move the program to a folder with a plain name.");

// A value of "tovik.ini" (section Settings) in the program folder, or Default.
QString ReadSetting(const QString& Name, const QString& Default);
// Why "tovik.ini" exists but cannot be read (its defaults are used then); empty otherwise.
QString SettingsFileProblem();
QString SettingsUnreadableMessage(const QString& Reason);
QByteArray DataFilePassphrase();

bool OpenURLInBrowser(const QString& URL);
// What a browser only shows, never runs: web and mail addresses, local HTML pages.
bool IsBrowserAddress(const QUrl& Url);
// When set, receives each address instead of the browser (tests); empty restores the browser.
void SetOpenURLHook(std::function<bool(const QString& URL)> Hook);
void SplitString(QChar Delim, const QString& Text, QStringList& List);
// Reads forward: Text is shortened past the value, so fields are read in file order.
QString ExtractTagValue(const QString& OpenTag, const QString& CloseTag, QString& Text);
// The field Tag of a tagged text: "<%%Tag%%>" + Value + "<%%/Tag%%>", and its reader.
QString TagField(const QString& Tag, const QString& Value);
QString ExtractTagField(const QString& Tag, QString& Text);
// Where a stored value stands, which decides what cannot be stored raw there.
enum class TStoredText {
    Plain,       // only characters the code page lacks
    CaretRecord, // also a "^", which would end the field
    TaggedValue, // also a "<" before "%%", which would read as a tag
};
// A typed value as a file holds it: only what cannot stand raw becomes a character reference
// "&#N;", and typed text that would read as such a reference gets its "&" as "&#38;". Every
// other text, references of any other kind included, stays exactly as it is, both ways.
QString KeepAsReferences(const QString& Value, TStoredText Kind = TStoredText::Plain);
QString ReadKeptReferences(const QString& Kept, TStoredText Kind = TStoredText::Plain);
// The same for a value the user typed, which may hold anything, as a tagged field.
QString TextTagField(const QString& Tag, const QString& Value);
QString ExtractTextTagField(const QString& Tag, QString& Text);
TColor HtmlToColor(const QString& S); // throws EConvertError
QString ColorToHtml(TColor Color);
QColor ColorToQColor(TColor Color);
TColor QColorToColor(const QColor& Color);
QString StripTrailingCRLF(const QString& S);
// Without the blanks and control characters at both ends.
QString TrimControls(const QString& S);
// One trailing CR LF dropped, every other CR LF packed as "$$".
QString EncodeLineBreaks(const QString& S);
QString DecodeHexEscapes(const QString& S);

// The old quote escape: a backslash before every apostrophe and double quote.
QString EscapeJsQuotes(const QString& S);
// A text as the inside of a script string literal in either quotes.
QString EscapeJsString(const QString& S);
enum class TAttributeQuote { Double, Single };
// A text as the value of an HTML attribute in the given quotes.
QString EscapeHtmlAttribute(const QString& S, TAttributeQuote Quote = TAttributeQuote::Double);

// Both return the cipher's result: False when the file did not decipher,
// its code did not match, or a file could not be opened or written.
bool DecryptDataFile(const QString& SrcFile, const QString& DstFile);
bool EncryptDataFile(const QString& SrcFile, const QString& DstFile);

// Data files deciphered and enciphered in memory, so that no plain copy ever
// reaches a disk and two copies of a program never meet in a temporary file.
const qint64 MaxDataFileSize = 16 * 1024 * 1024;

struct TDataFileText {
    QByteArray Plain;   // what deciphered: empty with a wrong passphrase
    bool Whole = false; // deciphered and its code matched
    QString Error;      // why the file could not be read at all; empty when it was
};

TDataFileText ReadDataFile(const QString& Path, qint64 MaxSize = MaxDataFileSize);
// One run of a cipher object over bytes in memory; its result.
bool DecipherBytes(TEncryption& Cipher, const QByteArray& Data, QByteArray& Plain);
bool EncipherBytes(TEncryption& Cipher, const QByteArray& Plain, QByteArray& Data);
// Replaces Path atomically: a failure leaves the old file as it was.
bool WriteDataFile(const QString& Path, const QByteArray& Plain, QString* Error = nullptr);
// Read-modify-replace that other copies of a program wait for (UpdateFileLocked):
// Change rewrites the plain text. A file that does not decipher whole is left alone.
bool UpdateDataFile(const QString& Path,
                    const std::function<bool(QByteArray& Plain, QString& Error)>& Change,
                    QString* Error = nullptr);
