#include "UUtils.h"

#include "AesLib.h"
#include "platform/DesktopBrowser.h"
#include "platform/IniFile.h"
#include "platform/SaveFile.h"
#include "platform/TextFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace {
QString& AppPathOverride() {
    static QString folder;
    return folder;
}

const int DataFileBufferSize = 262144;

char FoldAsciiUpper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char(c - u'a' + u'A') : char(0);
}

bool SameFolded(QChar a, QChar b) {
    char fa = FoldAsciiUpper(a.unicode());
    char fb = FoldAsciiUpper(b.unicode());
    return (fa ? QChar(fa) : a) == (fb ? QChar(fb) : b);
}

// Only a to z are folded; every other character must match exactly.
qsizetype FindFolded(const QString& Text, const QString& Needle) {
    if (Needle.isEmpty())
        return 0;
    for (qsizetype i = 0; i + Needle.size() <= Text.size(); ++i) {
        qsizetype j = 0;
        while (j < Needle.size() && SameFolded(Text.at(i + j), Needle.at(j)))
            ++j;
        if (j == Needle.size())
            return i;
    }
    return -1;
}

int HexDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}
} // namespace

QString AppPath() {
    if (!AppPathOverride().isEmpty())
        return AppPathOverride();
    return ExecutableFolder();
}

QString ExecutableFolder() {
    // Qt gives an empty path for an executable whose path it cannot decode.
    QString folder = QCoreApplication::applicationDirPath();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder + u'/' : QString();
}

void SetAppPath(const QString& Folder) {
    AppPathOverride() = Folder.isEmpty() || Folder.endsWith(u'/') ? Folder : Folder + u'/';
}

namespace {
QString SettingsFile() {
    return AppPath() + "tovik.ini";
}
} // namespace

QString ReadSetting(const QString& Name, const QString& Default) {
    return TIniFile(SettingsFile()).ReadString("Settings", Name, Default);
}

QString SettingsFileProblem() {
    return TIniFile(SettingsFile()).ReadError();
}

QString SettingsUnreadableMessage(const QString& Reason) {
    return "The settings file \"tovik.ini\" could not be read: " + Reason +
           ". The built-in settings are used.";
}

QByteArray DataFilePassphrase() {
    return EncodeWin1252(ReadSetting("DataFilePassphrase", "qepdwumzor"));
}

namespace {
std::function<bool(const QString&)>& OpenURLHook() {
    static std::function<bool(const QString&)> hook;
    return hook;
}
} // namespace

bool IsBrowserAddress(const QUrl& Url) {
    static const QStringList web = {"http", "https", "ftp", "mailto"};
    QString scheme = Url.scheme().toLower();
    QString suffix = QFileInfo(Url.path()).suffix().toLower();
    return web.contains(scheme) || (scheme == "file" && (suffix == "htm" || suffix == "html"));
}

bool OpenURLInBrowser(const QString& URL) {
    if (OpenURLHook())
        return OpenURLHook()(URL);
    QUrl url = QUrl::fromUserInput(URL);
    // No address: the browser opens on its own start page.
    if (url.isEmpty())
        return StartDefaultBrowser();
    // The desktop would hand any other address (a local program, a script) to its own
    // handler, where a browser would only have shown it; a refused start goes unnoticed.
    if (!IsBrowserAddress(url))
        return true;
    return QDesktopServices::openUrl(url);
}

void SetOpenURLHook(std::function<bool(const QString& URL)> Hook) {
    OpenURLHook() = std::move(Hook);
}

void SplitString(QChar Delim, const QString& Text, QStringList& List) {
    List.clear();
    QString piece;
    for (QChar c : Text) {
        if (c == Delim) {
            List.append(piece);
            piece.clear();
        } else {
            piece.append(c);
        }
    }
    if (!piece.isEmpty())
        List.append(piece);
}

QString ExtractTagValue(const QString& OpenTag, const QString& CloseTag, QString& Text) {
    qsizetype open = FindFolded(Text, OpenTag);
    if (open < 0)
        return QString();
    Text = Text.mid(open + OpenTag.size());
    qsizetype close = FindFolded(Text, CloseTag);
    if (close < 0)
        return QString();
    QString value = Text.left(close);
    Text = Text.mid(close);
    return value;
}

QString TagField(const QString& Tag, const QString& Value) {
    return "<%%" + Tag + "%%>" + Value + "<%%/" + Tag + "%%>";
}

QString ExtractTagField(const QString& Tag, QString& Text) {
    return ExtractTagValue("<%%" + Tag + "%%>", "<%%/" + Tag + "%%>", Text);
}

namespace {
bool OutsideCodePage(char32_t Char) {
    return Char >= 0x80 && !InWin1252(Char);
}

// What cannot stand raw in this kind of file: a character the code page lacks, a caret
// inside a caret record, a "<" that starts tag text inside a tagged value.
bool NeedsReference(char32_t Char, QStringView Next, TStoredText Kind) {
    return OutsideCodePage(Char) || (Kind == TStoredText::CaretRecord && Char == u'^') ||
           (Kind == TStoredText::TaggedValue && Char == u'<' && Next.startsWith(u"%%"));
}

// The decimal reference "#" + digits + ";" at the head of Text, spelt as the writer spells it
// (no leading zero), or 0 when there is none.
char32_t LeadingNumber(QStringView Text, qsizetype& Length) {
    if (!Text.startsWith(u'#') || Text.size() < 3 || Text.at(1) < u'1' || Text.at(1) > u'9')
        return 0;
    qsizetype end = 1;
    while (end < Text.size() && end < 9 && Text.at(end) >= u'0' && Text.at(end) <= u'9')
        ++end;
    if (end >= Text.size() || Text.at(end) != u';')
        return 0;
    const uint code = Text.mid(1, end - 1).toUInt();
    Length = end + 1;
    return code <= 0x10FFFF && !QChar::isSurrogate(code) ? char32_t(code) : 0;
}

// A reference this writer makes, at the head of Text: "&#N;" for a character that needs one,
// or "&#38;" standing for the "&" of typed text that would read as such a reference. Gives
// the character it stands for and the stored length, or 0.
char32_t OwnReference(QStringView Text, TStoredText Kind, qsizetype& Length) {
    if (!Text.startsWith(u'&'))
        return 0;
    // Typed look-alikes nest: each "&#38;" in front stands for the "&" of the next one.
    for (qsizetype at = 1;;) {
        qsizetype length = 0;
        const char32_t c = LeadingNumber(Text.mid(at), length);
        if (c != 0 && NeedsReference(c, Text.mid(at + length), Kind)) {
            Length = at == 1 ? length + 1 : 5;
            return at == 1 ? c : U'&';
        }
        if (c != U'&')
            return 0;
        at += length;
    }
}
} // namespace

QString KeepAsReferences(const QString& Value, TStoredText Kind) {
    QString kept;
    kept.reserve(Value.size());
    for (qsizetype i = 0; i < Value.size();) {
        // Most of any text is ASCII that needs no reference; it is taken as it is,
        // without the code page's encoder.
        const QChar ascii = Value.at(i);
        if (ascii.unicode() < 0x80 && ascii != u'<' && ascii != u'&' && ascii != u'^') {
            kept += ascii;
            ++i;
            continue;
        }
        const qsizetype length = ascii.isHighSurrogate() && i + 1 < Value.size() ? 2 : 1;
        const char32_t c = QStringView(Value).mid(i, length).toUcs4().value(0);
        qsizetype lookAlike = 0;
        if (NeedsReference(c, QStringView(Value).mid(i + length), Kind) ||
            OwnReference(QStringView(Value).mid(i), Kind, lookAlike) != 0)
            kept += "&#" + QString::number(uint(c)) + u';';
        else
            kept += Value.mid(i, length);
        i += length;
    }
    return kept;
}

QString ReadKeptReferences(const QString& Kept, TStoredText Kind) {
    QString value;
    value.reserve(Kept.size());
    for (qsizetype i = 0; i < Kept.size();) {
        qsizetype length = 0;
        const char32_t c = OwnReference(QStringView(Kept).mid(i), Kind, length);
        if (c != 0) {
            value += QString::fromUcs4(&c, 1);
            i += length;
        } else {
            value += Kept.at(i++);
        }
    }
    return value;
}

QString TextTagField(const QString& Tag, const QString& Value) {
    return TagField(Tag, KeepAsReferences(Value, TStoredText::TaggedValue));
}

QString ExtractTextTagField(const QString& Tag, QString& Text) {
    return ReadKeptReferences(ExtractTagField(Tag, Text), TStoredText::TaggedValue);
}

TColor HtmlToColor(const QString& S) {
    QString digits = QString(S).remove(u'#');
    QString red = digits.mid(0, 2), green = digits.mid(2, 2), blue = digits.mid(4, 2);
    QString hex = blue + green + red;
    bool ok = false;
    uint value = hex.isEmpty() ? 0 : hex.toUInt(&ok, 16);
    for (QChar c : hex)
        if (HexDigit(c) < 0)
            ok = false;
    if (!hex.isEmpty() && !ok)
        throw EConvertError("'" + S.toStdString() + "' is not a valid colour");
    return value;
}

QString ColorToHtml(TColor Color) {
    QString digits = QString::asprintf("%08X", Color);
    return u'#' + digits.mid(6, 2) + digits.mid(4, 2) + digits.mid(2, 2);
}

QColor ColorToQColor(TColor Color) {
    return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

TColor QColorToColor(const QColor& Color) {
    return TColor(Color.red()) | TColor(Color.green()) << 8 | TColor(Color.blue()) << 16;
}

QString StripTrailingCRLF(const QString& S) {
    return S.endsWith(QStringLiteral("\r\n")) ? S.left(S.size() - 2) : S;
}

QString TrimControls(const QString& S) {
    qsizetype first = 0;
    qsizetype last = S.size();
    while (first < last && S.at(first) <= u' ')
        ++first;
    while (last > first && S.at(last - 1) <= u' ')
        --last;
    return S.mid(first, last - first);
}

QString EncodeLineBreaks(const QString& S) {
    return StripTrailingCRLF(S).replace(QStringLiteral("\r\n"), QStringLiteral("$$"));
}

QString DecodeHexEscapes(const QString& S) {
    // Escapes stand for code-page bytes, read as Windows-1252; other characters are
    // copied as they are, also those the code page cannot hold.
    QString result;
    for (qsizetype i = 0; i < S.size(); ++i) {
        if (S.at(i) != u'$') {
            result += S.at(i);
            continue;
        }
        int high = i + 1 < S.size() ? HexDigit(S.at(i + 1)) : -1;
        int low = i + 2 < S.size() ? HexDigit(S.at(i + 2)) : -1;
        if (high < 0)
            return QString();
        // A lone digit at the very end still reads as a number.
        if (low < 0 && i + 2 < S.size())
            return QString();
        result += DecodeWin1252(QByteArray(1, char(low < 0 ? high : high * 16 + low)));
        i += low < 0 ? 1 : 2;
    }
    return result;
}

namespace {
bool OpenSource(QFile& Src) {
    return QFileInfo(Src).isFile() && Src.open(QIODevice::ReadOnly);
}

TEncryption DataFileCipher() {
    return TEncryption(DataFilePassphrase(), DataFileBufferSize);
}

// The cipher would refuse it without saying why.
QString PassphraseProblem() {
    if (DataFilePassphrase().size() <= qsizetype(MaxPassphraseLength))
        return QString();
    return QStringLiteral("the setting DataFilePassphrase in \"tovik.ini\" is longer than %1 bytes")
        .arg(MaxPassphraseLength);
}

bool Decipher(const QByteArray& Data, QByteArray& Plain) {
    TEncryption cipher = DataFileCipher();
    return DecipherBytes(cipher, Data, Plain);
}

// The file's bytes, or why there are none: a data file larger than its readers
// take could never be read back.
bool EncipherDataFile(const QByteArray& Plain, QByteArray& Data, QString& Why) {
    TEncryption cipher = DataFileCipher();
    if (!EncipherBytes(cipher, Plain, Data)) {
        Why = QStringLiteral("it could not be enciphered");
        return false;
    }
    if (Data.size() <= MaxDataFileSize)
        return true;
    Why = QStringLiteral("it would be larger than %1 bytes, more than can be read back")
              .arg(MaxDataFileSize);
    return false;
}
} // namespace

bool DecryptDataFile(const QString& SrcFile, const QString& DstFile) {
    QFile src(SrcFile);
    QFile dst(DstFile);
    if (!OpenSource(src) || !dst.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return DataFileCipher().DecryptStream(src, &dst, src.size());
}

bool EncryptDataFile(const QString& SrcFile, const QString& DstFile) {
    QFile src(SrcFile);
    QSaveFile dst(DstFile);
    if (!OpenSource(src) || !OpenSaveFile(dst))
        return false;
    if (!DataFileCipher().EncryptStream(src, dst)) {
        dst.cancelWriting();
        return false;
    }
    return CommitSaveFile(dst);
}

namespace {
// One run of the cipher from the bytes In into Out.
bool RunInMemory(const QByteArray& In, QByteArray& Out,
                 const std::function<bool(QBuffer& Src, QBuffer& Dst)>& Run) {
    QBuffer src;
    src.setData(In);
    src.open(QIODevice::ReadOnly);
    QBuffer dst(&Out);
    dst.open(QIODevice::WriteOnly | QIODevice::Truncate);
    return Run(src, dst);
}
} // namespace

bool DecipherBytes(TEncryption& Cipher, const QByteArray& Data, QByteArray& Plain) {
    return RunInMemory(Data, Plain, [&](QBuffer& Src, QBuffer& Dst) {
        return Cipher.DecryptStream(Src, &Dst, Data.size());
    });
}

bool EncipherBytes(TEncryption& Cipher, const QByteArray& Plain, QByteArray& Data) {
    return RunInMemory(Plain, Data,
                       [&](QBuffer& Src, QBuffer& Dst) { return Cipher.EncryptStream(Src, Dst); });
}

TDataFileText ReadDataFile(const QString& Path, qint64 MaxSize) {
    TDataFileText text;
    text.Error = PassphraseProblem();
    QByteArray data;
    if (text.Error.isEmpty() && ReadFileBytes(Path, data, MaxSize, &text.Error))
        text.Whole = Decipher(data, text.Plain);
    return text;
}

bool WriteDataFile(const QString& Path, const QByteArray& Plain, QString* Error) {
    QString problem = PassphraseProblem();
    if (!problem.isEmpty())
        return FailWith(Error, problem);
    QByteArray data;
    if (!EncipherDataFile(Plain, data, problem))
        return FailWith(Error, problem);
    return WriteBinaryFile(Path, data, Error);
}

bool UpdateDataFile(const QString& Path,
                    const std::function<bool(QByteArray& Plain, QString& Error)>& Change,
                    QString* Error) {
    QString problem = PassphraseProblem();
    if (!problem.isEmpty())
        return FailWith(Error, problem);
    auto reencipher = [&Change](QByteArray& Data, QString& Why) {
        QByteArray plain;
        if (!Decipher(Data, plain)) {
            Why = QStringLiteral("it does not decipher whole");
            return false;
        }
        return Change(plain, Why) && EncipherDataFile(plain, Data, Why);
    };
    return UpdateFileLocked(Path, MaxDataFileSize, reencipher, Error);
}

QString EscapeJsQuotes(const QString& S) {
    return QString(S).replace(u'\'', QStringLiteral("\\'")).replace(u'"', QStringLiteral("\\\""));
}

// A backslash or a line break would end or change a script string literal.
QString EscapeJsString(const QString& S) {
    QString result;
    for (QChar c : S) {
        switch (c.unicode()) {
        case '\\':
            result += QStringLiteral("\\\\");
            break;
        case '\r':
            result += QStringLiteral("\\r");
            break;
        case '\n':
            result += QStringLiteral("\\n");
            break;
        case 0x2028:
            result += QStringLiteral("\\u2028");
            break;
        case 0x2029:
            result += QStringLiteral("\\u2029");
            break;
        default:
            result += c;
        }
    }
    return EscapeJsQuotes(result);
}

QString EscapeHtmlAttribute(const QString& S, TAttributeQuote Quote) {
    QString result = QString(S)
                         .replace(u'&', QStringLiteral("&amp;"))
                         .replace(u'"', QStringLiteral("&quot;"))
                         .replace(u'<', QStringLiteral("&lt;"))
                         .replace(u'>', QStringLiteral("&gt;"));
    return Quote == TAttributeQuote::Single ? result.replace(u'\'', QStringLiteral("&#39;"))
                                            : result;
}
