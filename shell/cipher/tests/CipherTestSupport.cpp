#include "CipherTestSupport.h"

#include "AesLib.h"

#include <QBuffer>

QByteArray FromHex(const char* Hex) {
    return QByteArray::fromHex(Hex);
}

QByteArray Pattern(int Length, int Seed) {
    QByteArray Data(Length, '\0');
    for (int I = 0; I < Length; ++I)
        Data[I] = char((I + Seed) % 251);
    return Data;
}

QByteArray Encrypt(TEncryption& Cipher, const QByteArray& Plain) {
    QBuffer Src, Dst;
    Src.setData(Plain);
    Src.open(QIODevice::ReadOnly);
    Dst.open(QIODevice::WriteOnly);
    if (!Cipher.EncryptStream(Src, Dst))
        return QByteArray();
    return Dst.data();
}

QByteArray Encrypt(const QByteArray& Passphrase, const QByteArray& Plain, int BufferSize) {
    TEncryption Cipher(Passphrase, BufferSize);
    return Encrypt(Cipher, Plain);
}

DecryptResult Decrypt(TEncryption& Cipher, const QByteArray& File) {
    QBuffer Src, Dst;
    Src.setData(File);
    Src.open(QIODevice::ReadOnly);
    Dst.open(QIODevice::WriteOnly);
    DecryptResult Result;
    Result.Ok = Cipher.DecryptStream(Src, &Dst, File.size());
    Result.Plain = Dst.data();
    return Result;
}

DecryptResult Decrypt(const QByteArray& Passphrase, const QByteArray& File, int BufferSize) {
    TEncryption Cipher(Passphrase, BufferSize);
    return Decrypt(Cipher, File);
}
