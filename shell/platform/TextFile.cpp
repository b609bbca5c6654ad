/*
 * Converts text between QString and Windows-1252 or ASCII web bytes, and reads and replaces whole
 * files. Reading runs through OpenRegularFile and ReadOpenFile before decoding and line splitting;
 * writing encodes first and ends in WriteBinaryFile and CommitSaveFile, which swap in a finished
 * file. UpdateFileLocked joins both halves while it holds a lock on the old file. Failures come
 * back as false, with the reason passed through FailWith where the caller gave a place for it.
 */
#include "TextFile.h"

#include "SaveFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QString DecodeWin1252(const QByteArray& Bytes) {
    QStringDecoder decoder("windows-1252");
    return decoder.decode(Bytes);
}

bool InWin1252(char32_t CodePoint) {
    // A new encoder for each call starts with its error flag clear, so the flag speaks for this
    // character alone.
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(QString::fromUcs4(&CodePoint, 1));
    return !encoder.hasError();
}

namespace {

enum class WebLanguage { Html, Script, Style };

QByteArray WebEscape(char32_t CodePoint, WebLanguage Language) {
    switch (Language) {
    case WebLanguage::Html:
        return "&#" + QByteArray::number(CodePoint) + ';';
    case WebLanguage::Script:
        return "\\u" + QByteArray::number(CodePoint, 16).rightJustified(4, '0');
    case WebLanguage::Style:
        break;
    }
    // The blank ends the escape and is not part of the text.
    return '\\' + QByteArray::number(CodePoint, 16) + ' ';
}

QByteArray EncodeOneChar(const QString& Char, TextEncoding Encoding) {
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(Char);
    if (!encoder.hasError())
        return bytes;
    if (Encoding == TextEncoding::Win1252)
        return "?";
    // toUcs4 joins a surrogate pair, so U+1F600 becomes the one reference &#128512;.
    return WebEscape(Char.toUcs4().value(0), WebLanguage::Html);
}

// ASCII passes through untouched, markup characters such as "<" and "&" included: Text is finished
// source in its language, not content to be quoted.
QByteArray EncodeWebText(QStringView Text, WebLanguage Language) {
    QByteArray result;
    result.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c.unicode() < 0x80) {
            result += char(c.unicode());
        } else if (Language != WebLanguage::Script && c.isHighSurrogate() && i + 1 < Text.size() &&
                   Text[i + 1].isLowSurrogate()) {
            result += WebEscape(QChar::surrogateToUcs4(c, Text[i + 1]), Language);
            ++i;
        } else {
            // Scripts escape each half of a pair, as their strings are UTF-16.
            result += WebEscape(c.unicode(), Language);
        }
    }
    return result;
}

// The contents of script and style elements are not HTML: references would stay as written.
QByteArray EncodeWebPage(const QString& Text) {
    // The lookahead demands the end of the tag name, so an element such as <scripts> does not
    // match.
    static const QRegularExpression opening(QStringLiteral("<(script|style)(?=[\\s/>])"),
                                            QRegularExpression::CaseInsensitiveOption);
    QByteArray result;
    qsizetype done = 0;
    for (;;) {
        const QRegularExpressionMatch match = opening.match(Text, done);
        const qsizetype tagEnd = match.hasMatch() ? Text.indexOf(u'>', match.capturedEnd()) : -1;
        // With no further script or style tag, or one that lacks its ">", the rest is encoded as
        // HTML after the loop.
        if (tagEnd < 0)
            break;
        const QString element = match.captured(1).toLower();
        qsizetype closing =
            Text.indexOf(QStringLiteral("</") + element, tagEnd + 1, Qt::CaseInsensitive);
        if (closing < 0)
            closing = Text.size();
        // The opening tag itself still counts as HTML. For "<script>é</script>", tagEnd is 7 and
        // closing is 9: positions 0 to 7 go out as HTML and position 8 as script.
        result +=
            EncodeWebText(QStringView(Text).sliced(done, tagEnd + 1 - done), WebLanguage::Html);
        result += EncodeWebText(QStringView(Text).sliced(tagEnd + 1, closing - tagEnd - 1),
                                element == u"script" ? WebLanguage::Script : WebLanguage::Style);
        // The closing tag is left for the next HTML stretch. Since closing lies beyond tagEnd,
        // each round moves forward and the loop ends.
        done = closing;
    }
    return result + EncodeWebText(QStringView(Text).sliced(done), WebLanguage::Html);
}

} // namespace

QByteArray EncodeWin1252(const QString& Text, TextEncoding Encoding) {
    switch (Encoding) {
    case TextEncoding::WebPage:
        return EncodeWebPage(Text);
    case TextEncoding::WebScript:
        return EncodeWebText(Text, WebLanguage::Script);
    case TextEncoding::WebStyle:
        return EncodeWebText(Text, WebLanguage::Style);
    case TextEncoding::Win1252:
    case TextEncoding::Win1252Html:
        break;
    }
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(Text);
    if (!encoder.hasError())
        return bytes;
    // Slow path only for texts holding characters outside the code page.
    QByteArray result;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        // A surrogate pair is handed over whole, so it yields one "?" or one reference instead of
        // two.
        qsizetype len = (Text.at(i).isHighSurrogate() && i + 1 < Text.size()) ? 2 : 1;
        result += EncodeOneChar(Text.mid(i, len), Encoding);
        i += len - 1;
    }
    return result;
}

QString AsciiWebPage(const QString& Html) {
    // EncodeWebPage returns ASCII only, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(EncodeWebPage(Html));
}

QStringList SplitLines(const QString& Text) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        QChar c = Text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(line);
            line.clear();
            // CR LF is one break; without this skip it would add an empty line after every line.
            if (c == u'\r' && i + 1 < Text.size() && Text.at(i + 1) == u'\n')
                ++i;
        } else {
            line.append(c);
        }
    }
    // Keeps text that follows the last break: "a\nb" gives two lines, as does "a\nb\n", and an
    // empty text gives none.
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QString JoinLinesCRLF(const QStringList& Lines) {
    QString text;
    for (const QString& line : Lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

bool FailWith(QString* Error, const QString& Why) {
    if (Error)
        *Error = Why;
    return false;
}

namespace {

// Reads errno, so it must run before another system call can overwrite it.
QString SystemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Closes the descriptor on every path.
class TFileHandle {
  public:
    explicit TFileHandle(int Fd) : Fd(Fd) {}
    ~TFileHandle() {
        if (Fd >= 0)
            ::close(Fd);
    }
    // A copy would close the same descriptor twice.
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;

    const int Fd;
};

// Opened without blocking, so that a FIFO cannot hang the reader.
int OpenRegularFile(const QString& Path, QString* Error) {
    int fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        FailWith(Error, SystemError());
        return -1;
    }
    struct stat info {};
    // Checks the open descriptor, not the path, so the file examined is the very one that will be
    // read. On success the caller owns the descriptor and must close it.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        FailWith(Error, S_ISDIR(info.st_mode) ? QStringLiteral("it is a folder")
                                              : QStringLiteral("it is not a regular file"));
        ::close(fd);
        return -1;
    }
    return fd;
}

QString TooLarge(qint64 MaxSize) {
    return QStringLiteral("it is larger than %1 bytes").arg(MaxSize);
}

// Reads to the end, whatever the file grows to meanwhile, but never past MaxSize.
bool ReadOpenFile(int Fd, QByteArray& Bytes, qint64 MaxSize, QString* Error) {
    Bytes.clear();
    struct stat info {};
    // Refuses an oversized file before reading any of it; the check in the loop covers a file that
    // grows after this.
    if (::fstat(Fd, &info) == 0 && info.st_size > MaxSize)
        return FailWith(Error, TooLarge(MaxSize));
    Bytes.reserve(qsizetype(info.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(Fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FailWith(Error, SystemError());
        if (n == 0)
            return true;
        // Tested before appending, so Bytes never exceeds MaxSize; a file of exactly MaxSize bytes
        // is accepted.
        if (Bytes.size() + n > MaxSize)
            return FailWith(Error, TooLarge(MaxSize));
        Bytes.append(chunk, n);
    }
}

// Waits without a time limit and retries when a signal interrupts the wait. Closing the descriptor
// gives the lock up.
bool LockExclusive(int Fd) {
    int result;
    do
        result = ::flock(Fd, LOCK_EX);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// False when the file at Path is no longer the one Fd holds: another writer replaced it.
bool StillAtPath(int Fd, const QString& Path) {
    // Device and inode together identify a file; a replacement renamed into place has another
    // inode under the same path.
    struct stat held {
    }, now{};
    return ::fstat(Fd, &held) == 0 && ::stat(QFile::encodeName(Path).constData(), &now) == 0 &&
           held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}
} // namespace

bool ReadFileBytes(const QString& Path, QByteArray& Bytes, qint64 MaxSize, QString* Error) {
    // Emptied even when the open fails, so old content never passes for the file's. A read error
    // midway can leave the part read so far.
    Bytes.clear();
    TFileHandle file(OpenRegularFile(Path, Error));
    return file.Fd >= 0 && ReadOpenFile(file.Fd, Bytes, MaxSize, Error);
}

bool ReadTextFile(const QString& Path, QString& Text, qint64 MaxSize, QString* Error) {
    QByteArray bytes;
    if (!ReadFileBytes(Path, bytes, MaxSize, Error))
        return false;
    // Assigned only after a complete read, so a failure leaves the caller's Text as it was.
    Text = DecodeWin1252(bytes);
    return true;
}

bool ReadTextLines(const QString& Path, QStringList& Lines, qint64 MaxSize, QString* Error) {
    QString text;
    if (!ReadTextFile(Path, text, MaxSize, Error))
        return false;
    Lines = SplitLines(text);
    return true;
}

bool WriteBinaryFile(const QString& Path, const QByteArray& Bytes, QString* Error) {
    QSaveFile file(Path);
    if (!OpenSaveFile(file, Error))
        return false;
    // A short write is no error to QSaveFile.
    if (file.write(Bytes) != Bytes.size()) {
        // Fetched before cancelWriting, which sets an error text of its own.
        const QString why = file.errorString();
        file.cancelWriting();
        return FailWith(Error, why);
    }
    return CommitSaveFile(file, Error);
}

bool CommitSaveFile(QSaveFile& File, QString* Error) {
    if (!File.flush()) {
        QString why = File.errorString();
        File.cancelWriting();
        return FailWith(Error, why);
    }
    // Reached only after a successful flush, so commit has no buffered data left whose loss it
    // could miss.
    return File.commit() || FailWith(Error, File.errorString());
}

bool UpdateFileLocked(const QString& Path, qint64 MaxSize, const TFileChange& Change,
                      QString* Error) {
    // The lock belongs to the file, not to its path. If A replaces the file while B waits, B then
    // gets the lock on the old one, and writing from that would drop A's change. So B closes it
    // and opens the path again. The file must already exist, since it is opened without being
    // created.
    for (;;) {
        TFileHandle file(OpenRegularFile(Path, Error));
        if (file.Fd < 0)
            return false;
        if (!LockExclusive(file.Fd))
            return FailWith(Error, SystemError());
        // Replaced while we waited for the lock: start again on the new file.
        if (!StillAtPath(file.Fd, Path))
            continue;
        QByteArray bytes;
        if (!ReadOpenFile(file.Fd, bytes, MaxSize, Error))
            return false;
        QString why;
        // A refusal ends here with nothing written, and the caller receives the reason Change
        // gave.
        if (!Change(bytes, why))
            return FailWith(Error, why);
        // The lock is held until the new file has taken the old one's place.
        return WriteBinaryFile(Path, bytes, Error);
    }
}

bool WriteTextLines(const QString& Path, const QStringList& Lines, TextEncoding Encoding) {
    return WriteBinaryFile(Path, EncodeWin1252(JoinLinesCRLF(Lines), Encoding));
}

bool WriteTextFile(const QString& Path, const QString& Text, TextEncoding Encoding) {
    // Splitting and rejoining also ends the last line: "a\nb" is stored as a, CR LF, b, CR LF.
    return WriteTextLines(Path, SplitLines(Text), Encoding);
}
