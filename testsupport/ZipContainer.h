// Our enciphered files are the data of an AES-encrypted, stored ZIP entry:
// wrapped in a ZIP container, 7-Zip opens them (checks of our cipher's output).
#pragma once

#include <QByteArray>
#include <QtGlobal>

constexpr quint16 ZipAesMethod = 99;
constexpr quint16 ZipAesExtraId = 0x9901;

// A ZIP file of one entry whose data is EncryptedFile, enciphered in Mode
// (1 to 3: AES-128 to AES-256) from PlainSize bytes.
QByteArray ZipOfOneEntry(const QByteArray& Name, const QByteArray& EncryptedFile, qint64 PlainSize,
                         int Mode);
