#include "TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

QString DecodeWin1252(const QByteArray& Bytes) {
    QStringDecoder decoder("windows-1252");
    return decoder.decode(Bytes);
}

bool InWin1252(char32_t CodePoint) {
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(QString::fromUcs4(&CodePoint, 1));
    return !encoder.hasError();
}

static QByteArray EncodeOneChar(const QString& Char, TextEncoding Encoding) {
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(Char);
    if (!encoder.hasError())
        return bytes;
    if (Encoding == TextEncoding::Win1252)
        return "?";
    return "&#" + QByteArray::number(Char.toUcs4().value(0)) + ";";
}

QByteArray EncodeWin1252(const QString& Text, TextEncoding Encoding) {
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(Text);
    if (!encoder.hasError())
        return bytes;
    // Slow path only for texts holding characters outside the code page.
    QByteArray result;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        qsizetype len = (Text.at(i).isHighSurrogate() && i + 1 < Text.size()) ? 2 : 1;
        result += EncodeOneChar(Text.mid(i, len), Encoding);
        i += len - 1;
    }
    return result;
}

QStringList SplitLines(const QString& Text) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        QChar c = Text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(line);
            line.clear();
            if (c == u'\r' && i + 1 < Text.size() && Text.at(i + 1) == u'\n')
                ++i;
        } else {
            line.append(c);
        }
    }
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

bool ReadTextFile(const QString& Path, QString& Text) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Text = DecodeWin1252(file.readAll());
    return true;
}

bool ReadTextLines(const QString& Path, QStringList& Lines) {
    QString text;
    if (!ReadTextFile(Path, text))
        return false;
    Lines = SplitLines(text);
    return true;
}

bool WriteBinaryFile(const QString& Path, const QByteArray& Bytes) {
    QSaveFile file(Path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(Bytes) != Bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WriteTextLines(const QString& Path, const QStringList& Lines, TextEncoding Encoding) {
    return WriteBinaryFile(Path, EncodeWin1252(JoinLinesCRLF(Lines), Encoding));
}

bool WriteTextFile(const QString& Path, const QString& Text, TextEncoding Encoding) {
    return WriteTextLines(Path, SplitLines(Text), Encoding);
}
