// Text files as the programs keep them: Windows-1252, no byte-order mark,
// CR LF after every line. Reading accepts CR LF, LF or CR.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>

class QSaveFile;

enum class TextEncoding {
    Win1252,     // characters outside the code page become "?"
    Win1252Html, // characters outside the code page become numeric character references
    // Generated web files hold ASCII only, so that they read the same whatever charset a
    // server declares for them: every other character is written in the file's own language.
    WebPage,   // as numeric character references, inside script and style elements as below
    WebScript, // as script escapes (\uXXXX)
    WebStyle,  // as style-sheet escapes
};

QString DecodeWin1252(const QByteArray& Bytes);
bool InWin1252(char32_t CodePoint);
QByteArray EncodeWin1252(const QString& Text, TextEncoding Encoding = TextEncoding::Win1252);
// Generated HTML as a web page file holds it (TextEncoding::WebPage), for code handed over
// through the clipboard, which lands in pages of any charset.
QString AsciiWebPage(const QString& Html);

// Splits at CR LF, LF or CR; a break at the very end adds no empty line.
QStringList SplitLines(const QString& Text);
// Every line followed by CR LF, the last one included.
QString JoinLinesCRLF(const QStringList& Lines);

// The failure path of the routines that say why: Why into Error (when asked for), then False.
bool FailWith(QString* Error, const QString& Why);

const qint64 NoSizeLimit = std::numeric_limits<qint64>::max();

// The whole of a regular file, read once. A folder, a FIFO or a device, a file
// larger than MaxSize or one that cannot be read gives False, with the reason in Error.
bool ReadFileBytes(const QString& Path, QByteArray& Bytes, qint64 MaxSize = NoSizeLimit,
                   QString* Error = nullptr);

// The whole text, exactly as stored.
bool ReadTextFile(const QString& Path, QString& Text, qint64 MaxSize = NoSizeLimit,
                  QString* Error = nullptr);
bool ReadTextLines(const QString& Path, QStringList& Lines, qint64 MaxSize = NoSizeLimit,
                   QString* Error = nullptr);

// Replaces the file atomically; a failure leaves the old file in place.
bool WriteTextLines(const QString& Path, const QStringList& Lines,
                    TextEncoding Encoding = TextEncoding::Win1252);
// Line breaks of any kind become CR LF.
bool WriteTextFile(const QString& Path, const QString& Text,
                   TextEncoding Encoding = TextEncoding::Win1252);
bool WriteBinaryFile(const QString& Path, const QByteArray& Bytes, QString* Error = nullptr);
// Finishes an atomic replacement. Qt's own commit reports success after its
// final flush failed (a full disk), putting a cut-off file in place: this
// flushes first and cancels on failure.
bool CommitSaveFile(QSaveFile& File, QString* Error = nullptr);

// Read-modify-replace of a file that other copies of a program may change too: Change
// gets the file's bytes and rewrites them (or says why not, giving False), then the
// file is replaced atomically. Every writer going through here waits for the one
// before, so a change made between one's read and its write is never lost.
using TFileChange = std::function<bool(QByteArray& Bytes, QString& Error)>;
bool UpdateFileLocked(const QString& Path, qint64 MaxSize, const TFileChange& Change,
                      QString* Error = nullptr);
