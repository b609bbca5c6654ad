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

// A value of "tovik.ini" (section Settings) in the program folder, or Default.
QString ReadSetting(const QString& Name, const QString& Default);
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
// The same for a value the user typed, which may hold anything: what the code page lacks,
// and text that would read as a tag, are written as character references that read back.
QString TextTagField(const QString& Tag, const QString& Value);
QString ExtractTextTagField(const QString& Tag, QString& Text);
TColor HtmlToColor(const QString& S); // throws EConvertError
QString ColorToHtml(TColor Color);
QColor ColorToQColor(TColor Color);
TColor QColorToColor(const QColor& Color);
QString StripTrailingCRLF(const QString& S);
// One trailing CR LF dropped, every other CR LF packed as "$$".
QString EncodeLineBreaks(const QString& S);
QString DecodeHexEscapes(const QString& S);

// Both return the cipher's result: False when the file did not decipher,
// its code did not match, or a file could not be opened or written.
bool DecryptDataFile(const QString& SrcFile, const QString& DstFile);
bool EncryptDataFile(const QString& SrcFile, const QString& DstFile);
