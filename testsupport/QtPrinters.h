// Readable test failure output for Qt strings.
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Control characters are escaped so that a value stays on one line, also in test listings.
inline void PrintEscapedTo(const std::string& Text, std::ostream* Out) {
    static const char Hex[] = "0123456789ABCDEF";
    for (const char c : Text) {
        const auto Code = static_cast<unsigned char>(c);
        if (c == '\r')
            *Out << "\\r";
        else if (c == '\n')
            *Out << "\\n";
        else if (c == '\t')
            *Out << "\\t";
        else if (Code < 0x20 || Code == 0x7F)
            *Out << "\\x" << Hex[Code >> 4] << Hex[Code & 15];
        else
            *Out << c;
    }
}

inline void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"';
    PrintEscapedTo(Text.toStdString(), Out);
    *Out << '"';
}

inline void PrintTo(const QStringList& List, std::ostream* Out) {
    *Out << '{';
    for (const QString& item : List) {
        PrintTo(item, Out);
        *Out << ' ';
    }
    *Out << '}';
}
