/*
 * Wraps the stream cipher and OpenSSL in functions that take and return whole byte arrays. The
 * Encrypt and Decrypt overloads that take a passphrase build a fresh TEncryption and hand it to
 * the overloads that take a cipher, which run it over in-memory buffers. The OpenSsl functions
 * compute a block, a tag or a key with OpenSSL alone, so a test can compare results.
 */
#include "CipherTestSupport.h"

#include "AesLib.h"

#include <QBuffer>
#include <openssl/evp.h>
#include <openssl/hmac.h>

QByteArray FromHex(const char* Hex) {
    return QByteArray::fromHex(Hex);
}

// Seed shifts the starting value: Pattern(4, 250) gives 250, 0, 1, 2.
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
    // Failure comes back as an empty array, and whatever reached Dst is dropped.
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
    // Plain is filled even when Ok is false, so a test can see what was written before the
    // failure.
    Result.Ok = Cipher.DecryptStream(Src, &Dst, File.size());
    Result.Plain = Dst.data();
    return Result;
}

DecryptResult Decrypt(const QByteArray& Passphrase, const QByteArray& File, int BufferSize) {
    TEncryption Cipher(Passphrase, BufferSize);
    return Decrypt(Cipher, File);
}

// ECB over one block is the bare block function. A key of neither 16 nor 24 bytes selects AES-256,
// which reads 32 bytes from Key.
QByteArray OpenSslAesEncrypt(const QByteArray& Key, const QByteArray& Block) {
    const EVP_CIPHER* Cipher = Key.size() == 16   ? EVP_aes_128_ecb()
                               : Key.size() == 24 ? EVP_aes_192_ecb()
                                                  : EVP_aes_256_ecb();
    EVP_CIPHER_CTX* Ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(Ctx, Cipher, nullptr, Bytes(Key), nullptr);
    EVP_CIPHER_CTX_set_padding(Ctx, 0);
    QByteArray Out(16, '\0');
    int Len = 0;
    EVP_EncryptUpdate(Ctx, reinterpret_cast<uint8_t*>(Out.data()), &Len, Bytes(Block), 16);
    EVP_CIPHER_CTX_free(Ctx);
    return Out;
}

QByteArray OpenSslHmac(const QByteArray& Key, const QByteArray& Data) {
    QByteArray Mac(20, '\0');
    unsigned Len = 0;
    HMAC(EVP_sha1(), Key.constData(), int(Key.size()), Bytes(Data), size_t(Data.size()),
         reinterpret_cast<uint8_t*>(Mac.data()), &Len);
    return Mac;
}

QByteArray OpenSslDerive(const QByteArray& Pwd, const QByteArray& Salt, int Iterations,
                         int KeyLen) {
    QByteArray Key(KeyLen, '\0');
    PKCS5_PBKDF2_HMAC_SHA1(Pwd.constData(), int(Pwd.size()), Bytes(Salt), int(Salt.size()),
                           Iterations, KeyLen, reinterpret_cast<uint8_t*>(Key.data()));
    return Key;
}
