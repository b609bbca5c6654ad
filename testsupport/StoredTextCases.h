// Values as files written by hand, by an older version or by another tool hold them:
// references of every kind, the message file's marks typed as text, a raw no-break
// space. Each must read as the format says and write back byte for byte.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <ostream>
#include <vector>

struct TStoredTextCase {
    const char* Name;
    QByteArray Stored; // Windows-1252, as the file holds it
    QString Read;      // the value read from a plain or tagged field
};

inline void PrintTo(const TStoredTextCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

const std::vector<TStoredTextCase>& StoredTextCases();

// File with the values of its tagged fields Tags (tags as written) replaced by Value.
QByteArray WithTagValues(QByteArray File, const QList<QByteArray>& Tags, const QByteArray& Value);
