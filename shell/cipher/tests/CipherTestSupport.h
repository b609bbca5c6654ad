// Helpers shared by the cipher tests.
#pragma once

#include <QByteArray>
#include <cstdint>

class TEncryption;

inline const uint8_t* Bytes(const QByteArray& Data) {
    return reinterpret_cast<const uint8_t*>(Data.constData());
}

QByteArray FromHex(const char* Hex);
// Bytes 0, 1, 2 ... wrapping at 251, so that no period lines up with a block.
QByteArray Pattern(int Length, int Seed = 0);

struct DecryptResult {
    bool Ok = false;
    QByteArray Plain;
};

QByteArray Encrypt(TEncryption& Cipher, const QByteArray& Plain);
QByteArray Encrypt(const QByteArray& Passphrase, const QByteArray& Plain, int BufferSize = 262144);
DecryptResult Decrypt(TEncryption& Cipher, const QByteArray& File);
DecryptResult Decrypt(const QByteArray& Passphrase, const QByteArray& File,
                      int BufferSize = 262144);

// OpenSSL as the independent reference.
QByteArray OpenSslAesEncrypt(const QByteArray& Key, const QByteArray& Block);
QByteArray OpenSslHmac(const QByteArray& Key, const QByteArray& Data);
QByteArray OpenSslDerive(const QByteArray& Pwd, const QByteArray& Salt, int Iterations, int KeyLen);
