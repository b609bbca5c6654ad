// File cipher: whole streams enciphered under a passphrase in the data layout
// of an AES-encrypted, stored ZIP entry (salt, verifier, AES-CTR, HMAC-SHA1 code).
#pragma once

#include "CipherPrimitives.h"
#include "RandomPool.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <functional>

class QIODevice;

// Longer passphrases are refused.
constexpr uint32_t MaxPassphraseLength = 128;

// State of one encipher or decipher run.
struct CipherContext {
    uint8_t Nonce[16];
    uint8_t KeyStream[16];
    AesSchedule AesKey;
    HmacContext Hmac;
    uint32_t KeyStreamPos;
    uint32_t PwdLength;
    uint32_t Mode;
};

int CipherInit(int Mode, const uint8_t* Pwd, uint32_t PwdLen, const uint8_t* Salt,
               uint8_t Verifier[2], CipherContext& Ctx);
void CtrCrypt(uint8_t* Data, uint32_t Len, CipherContext& Ctx);
void CipherEncrypt(uint8_t* Data, uint32_t Len, CipherContext& Ctx);
void CipherDecrypt(uint8_t* Data, uint32_t Len, CipherContext& Ctx);
int CipherFinish(uint8_t Code[10], CipherContext& Ctx);

// Zeroes the bytes where no other QByteArray shares them (the others still need theirs).
void WipeBytes(QByteArray& Data);

class TCrypt {
  public:
    // Keeps a passphrase of its own, taking over a temporary, and wipes it at the end.
    TCrypt(QByteArray Passphrase, int BufferSize);
    virtual ~TCrypt();
    TCrypt(const TCrypt&) = delete;
    TCrypt& operator=(const TCrypt&) = delete;

    int Mode;
    CipherContext Context;
    QByteArray Passphrase;
    int BufferSize;
    uint8_t* Buffer;
};

class TEncryption : public TCrypt {
  public:
    // Handler arguments: the sending object, the stage code, the count.
    using TProgressEvent = std::function<void(TEncryption* Sender, uint8_t Stage, int64_t Count)>;

    TEncryption(QByteArray Passphrase, int BufferSize);
    ~TEncryption() override;

    bool EncryptStream(QIODevice& Src, QIODevice& Dst);
    // Dst may be null: then the file is only verified.
    bool DecryptStream(QIODevice& Src, QIODevice* Dst, int64_t Size);

    TRandomPool RandomPool;
    TProgressEvent OnProgress;

  private:
    void DoProgress(uint8_t Stage, int64_t Count);
    bool WriteHeader(QIODevice& Dst);
    bool ReadHeader(QIODevice& Src);
    bool WriteAuthCode(QIODevice& Dst);
    bool CheckAuthCode(QIODevice& Src);
    void EncryptBuffer(uint8_t* Data, uint32_t Len);
    void DecryptBuffer(uint8_t* Data, uint32_t Len);
    int SaltLength() const;
};
