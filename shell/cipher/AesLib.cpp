/*
 * Enciphers and deciphers whole streams under a passphrase. A run begins with a header: the
 * passphrase and a salt give CipherInit the AES key, the HMAC key and a two-byte verifier. The
 * data then passes through one buffer in chunks, and a ten-byte code over the enciphered bytes
 * closes the run. The context carries the counter, the unused key stream and the HMAC state from
 * chunk to chunk, so header, data and code must be handled in that order, and each header sets the
 * context up anew.
 */
#include "AesLib.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr uint32_t KeyIterations = 1000;
constexpr uint32_t VerifierLength = 2;
constexpr uint32_t CodeLength = 10;
constexpr uint32_t BlockSize = 16;

uint32_t KeyLengthOf(uint32_t Mode) {
    return 8 * Mode + 8;
}
// Gives 8, 12 or 16 bytes for modes 1 to 3; the largest just fills the Salt arrays of the header
// methods.
uint32_t SaltLengthOf(uint32_t Mode) {
    return 4 * Mode + 4;
}

// A passphrase of 31 bytes gets a 16-byte key, one of 32 a 24-byte key and one of 48 a 32-byte
// key. The mode is not stored in the stream, so changing these limits would make existing files
// unreadable.
int ModeForPassphrase(qsizetype Length) {
    if (Length <= 31)
        return 1;
    return Length <= 47 ? 2 : 3;
}

// Compares without an early exit, so the time taken says nothing about the code.
bool SameBytes(const uint8_t* A, const uint8_t* B, uint32_t Len) {
    uint8_t Difference = 0;
    for (uint32_t I = 0; I < Len; ++I)
        Difference |= A[I] ^ B[I];
    return Difference == 0;
}

void NextKeyStreamBlock(CipherContext& Ctx) {
    // XORing the enciphered counter onto zeros leaves the bare key stream, and the same call steps
    // the nonce.
    std::memset(Ctx.KeyStream, 0, BlockSize);
    AesCtrXorBlocks(Ctx.KeyStream, 1, Ctx.Nonce, Ctx.AesKey);
    Ctx.KeyStreamPos = 0;
}

// Uses up to Len bytes of the current key-stream block; returns how many.
uint32_t XorKeyStream(uint8_t* Data, uint32_t Len, CipherContext& Ctx) {
    const uint32_t N = std::min(Len, BlockSize - Ctx.KeyStreamPos);
    const uint8_t* Stream = Ctx.KeyStream + Ctx.KeyStreamPos;
    for (uint32_t I = 0; I < N; ++I)
        Data[I] ^= Stream[I];
    Ctx.KeyStreamPos += N;
    return N;
}

// Bytes shared with the caller would stay behind when ours are wiped.
QByteArray OwnCopy(QByteArray Data) {
    if (Data.isDetached())
        return Data;
    return QByteArray(Data.constData(), Data.size());
}

// A failed read (-1) stands for a stream exception.
bool ReadUpTo(QIODevice& Src, uint8_t* Data, qint64 Len, qint64& Delivered) {
    Delivered = Len > 0 ? Src.read(reinterpret_cast<char*>(Data), Len) : 0;
    return Delivered >= 0;
}

// Bytes that the read does not deliver stay zero.
bool ReadZeroFilled(QIODevice& Src, uint8_t* Data, qint64 Len) {
    std::memset(Data, 0, size_t(Len));
    qint64 Delivered;
    return ReadUpTo(Src, Data, Len, Delivered);
}

// A short write loses data: count it as a failure, like a failed one.
bool WriteAll(QIODevice& Dst, const uint8_t* Data, qint64 Len) {
    return Len == 0 || Dst.write(reinterpret_cast<const char*>(Data), Len) == Len;
}

} // namespace

int CipherInit(int Mode, const uint8_t* Pwd, uint32_t PwdLen, const uint8_t* Salt,
               uint8_t Verifier[2], CipherContext& Ctx) {
    if (PwdLen > MaxPassphraseLength)
        return -100;
    if (Mode < 1 || Mode > 3)
        return -101;
    Ctx.Mode = uint32_t(Mode);
    Ctx.PwdLength = PwdLen;
    const uint32_t K = KeyLengthOf(Ctx.Mode);
    // Holds the AES key, the HMAC key and the verifier in a row; mode 3 fills it with 32 + 32 + 2
    // = 66 bytes.
    uint8_t KeyMaterial[2 * 32 + VerifierLength];
    DeriveKey(Pwd, PwdLen, Salt, SaltLengthOf(Ctx.Mode), KeyIterations, KeyMaterial,
              2 * K + VerifierLength);
    // Marks the key-stream block as used up, so the first CtrCrypt makes a new one instead of
    // using stale bytes.
    Ctx.KeyStreamPos = BlockSize;
    // Each run counts from zero, so it is the fresh salt, and the key derived from it, that keeps
    // the key streams of two runs apart.
    std::memset(Ctx.Nonce, 0, sizeof Ctx.Nonce);
    AesSetEncryptKey(KeyMaterial, K, Ctx.AesKey);
    HmacInit(Ctx.Hmac);
    HmacKey(KeyMaterial + K, K, Ctx.Hmac);
    std::memcpy(Verifier, KeyMaterial + 2 * K, VerifierLength);
    explicit_bzero(KeyMaterial, sizeof KeyMaterial);
    return 0;
}

// The rest of the current block, then whole blocks at once, then the start of a new block.
void CtrCrypt(uint8_t* Data, uint32_t Len, CipherContext& Ctx) {
    const uint32_t Head = XorKeyStream(Data, Len, Ctx);
    Data += Head;
    Len -= Head;
    // With 6 key-stream bytes left and Len 40, the head takes 6, two whole blocks take 32, and the
    // last 2 open a new block whose other 14 bytes wait for the next call.
    const uint32_t Blocks = Len / BlockSize;
    AesCtrXorBlocks(Data, Blocks, Ctx.Nonce, Ctx.AesKey);
    Data += Blocks * BlockSize;
    Len -= Blocks * BlockSize;
    if (Len > 0) {
        NextKeyStreamBlock(Ctx);
        XorKeyStream(Data, Len, Ctx);
    }
}

void CipherEncrypt(uint8_t* Data, uint32_t Len, CipherContext& Ctx) {
    // The code covers enciphered bytes, so the HMAC runs after the cipher here and before it in
    // CipherDecrypt.
    CtrCrypt(Data, Len, Ctx);
    HmacData(Data, Len, Ctx.Hmac);
}

void CipherDecrypt(uint8_t* Data, uint32_t Len, CipherContext& Ctx) {
    HmacData(Data, Len, Ctx.Hmac);
    CtrCrypt(Data, Len, Ctx);
}

int CipherFinish(uint8_t Code[10], CipherContext& Ctx) {
    HmacFinal(Code, CodeLength, Ctx.Hmac);
    return CodeLength;
}

void WipeBytes(QByteArray& Data) {
    if (Data.isDetached())
        explicit_bzero(Data.data(), size_t(Data.size()));
}

// Members are initialised in the order of their declaration, so Mode reads the parameter's size
// before it is moved from. A failed allocation or a size that is not positive leaves Buffer null,
// and both stream methods then return false.
TCrypt::TCrypt(QByteArray Passphrase, int BufferSize)
    : Mode(ModeForPassphrase(Passphrase.size())), Context(),
      Passphrase(OwnCopy(std::move(Passphrase))), BufferSize(BufferSize),
      Buffer(BufferSize > 0 ? new (std::nothrow) uint8_t[size_t(BufferSize)]() : nullptr) {}

TCrypt::~TCrypt() {
    if (Buffer)
        explicit_bzero(Buffer, size_t(BufferSize));
    delete[] Buffer;
    explicit_bzero(&Context, sizeof Context);
    WipeBytes(Passphrase);
}

TEncryption::TEncryption(QByteArray Passphrase, int BufferSize)
    : TCrypt(std::move(Passphrase), BufferSize) {
    RandomInit(GetEntropy, RandomPool);
}

TEncryption::~TEncryption() {
    RandomEnd(RandomPool);
}

int TEncryption::SaltLength() const {
    return int(SaltLengthOf(uint32_t(Mode)));
}

void TEncryption::DoProgress(uint8_t Stage, int64_t Count) {
    if (OnProgress)
        OnProgress(this, Stage, Count);
}

bool TEncryption::WriteHeader(QIODevice& Dst) {
    uint8_t Salt[16], Verifier[VerifierLength];
    RandomBytes(Salt, uint32_t(SaltLength()), RandomPool);
    const auto* Pwd = reinterpret_cast<const uint8_t*>(Passphrase.constData());
    if (CipherInit(Mode, Pwd, uint32_t(Passphrase.size()), Salt, Verifier, Context) != 0)
        return false;
    return WriteAll(Dst, Salt, SaltLength()) && WriteAll(Dst, Verifier, VerifierLength);
}

bool TEncryption::ReadHeader(QIODevice& Src) {
    uint8_t Salt[16], Expected[VerifierLength], Stored[VerifierLength];
    if (!ReadZeroFilled(Src, Salt, SaltLength()))
        return false;
    const auto* Pwd = reinterpret_cast<const uint8_t*>(Passphrase.constData());
    if (CipherInit(Mode, Pwd, uint32_t(Passphrase.size()), Salt, Expected, Context) != 0)
        return false;
    // Two bytes only sift out most wrong passphrases early, before any data is written; about one
    // in 65536 gets past, and CheckAuthCode has to catch it.
    return ReadZeroFilled(Src, Stored, VerifierLength) &&
           SameBytes(Stored, Expected, VerifierLength);
}

bool TEncryption::WriteAuthCode(QIODevice& Dst) {
    uint8_t Code[CodeLength];
    CipherFinish(Code, Context);
    return WriteAll(Dst, Code, CodeLength);
}

// Unlike a zero-filled comparison, a code cut short never matches.
bool TEncryption::CheckAuthCode(QIODevice& Src) {
    uint8_t Code[CodeLength], Stored[CodeLength] = {};
    CipherFinish(Code, Context);
    qint64 Delivered;
    return ReadUpTo(Src, Stored, CodeLength, Delivered) && Delivered == CodeLength &&
           SameBytes(Stored, Code, CodeLength);
}

void TEncryption::EncryptBuffer(uint8_t* Data, uint32_t Len) {
    CipherEncrypt(Data, Len, Context);
}

void TEncryption::DecryptBuffer(uint8_t* Data, uint32_t Len) {
    CipherDecrypt(Data, Len, Context);
}

bool TEncryption::EncryptStream(QIODevice& Src, QIODevice& Dst) {
    if (!Buffer || !WriteHeader(Dst))
        return false;
    int64_t Total = 0;
    qint64 N;
    // A chunk shorter than the buffer counts as the end of Src. With a buffer of 1000 and 2000
    // bytes of data, the reads give 1000, 1000 and 0, and the empty chunk ends the loop.
    do {
        if (!ReadUpTo(Src, Buffer, BufferSize, N))
            return false;
        Total += N;
        DoProgress(4, Total);
        EncryptBuffer(Buffer, uint32_t(N));
        if (!WriteAll(Dst, Buffer, N))
            return false;
    } while (N == BufferSize);
    return WriteAuthCode(Dst);
}

bool TEncryption::DecryptStream(QIODevice& Src, QIODevice* Dst, int64_t Size) {
    DoProgress(1, -Src.size());
    if (!Buffer || !ReadHeader(Src))
        return false;
    // Size counts the whole stream, header and code included: in mode 1, 120 bytes hold 120 - 8 -
    // 2 - 10 = 100 of data. With nothing left over, the loop makes one empty pass and goes on to
    // the code.
    int64_t Remaining = Size - SaltLength() - VerifierLength - CodeLength;
    do {
        const qint64 Chunk = Remaining > 0 ? std::min<int64_t>(Remaining, BufferSize) : 0;
        qint64 N;
        if (!ReadUpTo(Src, Buffer, Chunk, N))
            return false;
        DoProgress(5, N);
        DecryptBuffer(Buffer, uint32_t(N));
        // Plain bytes reach Dst before the code is checked, so the caller may rely on them only
        // once this method has returned true.
        if (Dst && !WriteAll(*Dst, Buffer, N))
            return false;
        if (Chunk > 0 && N == 0)
            return false; // the source ended before Size was used up
        Remaining -= N;
    } while (Remaining > 0);
    return CheckAuthCode(Src);
}
