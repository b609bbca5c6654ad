// Text files as the programs keep them: Windows-1252, no byte-order mark,
// CR LF after every line. Reading accepts CR LF, LF or CR.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class TextEncoding {
    Win1252,     // characters outside the code page become "?"
    Win1252Html, // characters outside the code page become numeric character references
};

QString DecodeWin1252(const QByteArray& Bytes);
bool InWin1252(char32_t CodePoint);
QByteArray EncodeWin1252(const QString& Text, TextEncoding Encoding = TextEncoding::Win1252);

// Splits at CR LF, LF or CR; a break at the very end adds no empty line.
QStringList SplitLines(const QString& Text);
// Every line followed by CR LF, the last one included.
QString JoinLinesCRLF(const QStringList& Lines);

// The whole text, exactly as stored.
bool ReadTextFile(const QString& Path, QString& Text);
bool ReadTextLines(const QString& Path, QStringList& Lines);

// Replaces the file atomically; a failure leaves the old file in place.
bool WriteTextLines(const QString& Path, const QStringList& Lines,
                    TextEncoding Encoding = TextEncoding::Win1252);
// Line breaks of any kind become CR LF.
bool WriteTextFile(const QString& Path, const QString& Text,
                   TextEncoding Encoding = TextEncoding::Win1252);
bool WriteBinaryFile(const QString& Path, const QByteArray& Bytes);
