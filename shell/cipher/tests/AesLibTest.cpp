/*
 * Checks stream encryption and decryption end to end, and the cipher context calls beneath them.
 * Files are made and read back through the Encrypt and Decrypt helpers, and ReferenceDecrypt
 * recomputes the result with OpenSSL, so an error made alike in both directions still shows.
 * FailingDevice stands in for a source or destination that breaks down part way, and
 * RecordedCipher collects the progress reports. The sizes expected throughout follow one layout:
 * salt, 2 verifier bytes, cipher text as long as the plain text, 10 code bytes.
 */
#include "AesLib.h"

#include "CipherTestSupport.h"

#include <QBuffer>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Progress = std::vector<std::pair<int, int64_t>>;

// A cipher whose progress reports are recorded.
struct RecordedCipher {
    // The callback holds this object's address, so a RecordedCipher must stay where it was built:
    // a copy would go on logging into the original. It is set in the constructor body, when Log,
    // declared after Cipher, already exists.
    explicit RecordedCipher(int BufferSize) : Cipher("passphrase", BufferSize) {
        Cipher.OnProgress = [this](TEncryption*, uint8_t Stage, int64_t Count) {
            Log.emplace_back(Stage, Count);
        };
    }
    // Empties the log as it returns it, so each call gives the reports since the previous one.
    Progress Take() { return std::exchange(Log, Progress()); }
    TEncryption Cipher;
    Progress Log;
};

// Salt bytes by mode: 8, 12 and 16 for modes 1, 2 and 3.
int SaltLength(int Mode) {
    return 4 * Mode + 4;
}

// Deciphers a file with OpenSSL alone, following the layout of an AES-encrypted ZIP entry.
DecryptResult ReferenceDecrypt(const QByteArray& Passphrase, int Mode, const QByteArray& File) {
    // K is the AES key length: 16, 24 or 32 bytes for modes 1 to 3. The derived bytes are the
    // cipher key, a code key of the same length and the 2-byte verifier, so mode 1 derives 34
    // bytes.
    const int K = 8 * Mode + 8, S = SaltLength(Mode);
    const QByteArray Keys = OpenSslDerive(Passphrase, File.left(S), 1000, 2 * K + 2);
    // The 12 bytes taken off besides the salt are the verifier and the code. A 30-byte file of
    // mode 1 has 10 bytes of cipher text, starting at offset 10.
    const QByteArray Cipher = File.mid(S + 2, File.size() - S - 12);
    DecryptResult Result;
    Result.Plain = Cipher;
    for (qsizetype Pos = 0; Pos < Cipher.size(); Pos += 16) {
        QByteArray Counter(16, '\0');
        // The counter is little-endian and starts at 1 for the first block. The block at Pos 4080
        // has the number 256, which gives the bytes 0, 1, 0 and so on.
        for (int I = 0; I < 8; ++I)
            Counter[I] = char(uint64_t(Pos / 16 + 1) >> (8 * I));
        const QByteArray Stream = OpenSslAesEncrypt(Keys.left(K), Counter);
        // The last block may be short; the rest of its key stream goes unused.
        for (qsizetype I = Pos; I < std::min<qsizetype>(Pos + 16, Cipher.size()); ++I)
            Result.Plain[I] = char(Result.Plain[I] ^ Stream[I - Pos]);
    }
    // The code is computed over the cipher text, not the plain text, and cut to its first 10
    // bytes.
    Result.Ok = File.mid(S, 2) == Keys.mid(2 * K, 2) &&
                File.right(10) == OpenSslHmac(Keys.mid(K, K), Cipher).left(10);
    return Result;
}

// A device that fails (returns -1) once a number of bytes has been read or written.
class FailingDevice : public QIODevice {
  public:
    FailingDevice(QByteArray Content, qint64 ReadLimit, qint64 WriteLimit)
        : Content(std::move(Content)), ReadLimit(ReadLimit), WriteLimit(WriteLimit) {
        // Unbuffered keeps QIODevice from reading ahead, so the limits count just the bytes the
        // code under test has asked for.
        open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 size() const override { return Content.size(); }
    QByteArray Written;

  protected:
    qint64 readData(char* Data, qint64 Len) override {
        if (ReadPos >= ReadLimit)
            return -1;
        // A read that crosses the limit comes back short and the next one fails. Past the end of
        // Content but below the limit, N is 0, which tells an exhausted source from a broken one.
        const qint64 N = std::min({Len, ReadLimit - ReadPos, qint64(Content.size()) - ReadPos});
        std::memcpy(Data, Content.constData() + ReadPos, size_t(N));
        ReadPos += N;
        return N;
    }
    qint64 writeData(const char* Data, qint64 Len) override {
        // A piece that would cross the limit is refused whole, so Written may stop short of
        // WriteLimit but does not pass it.
        if (Written.size() + Len > WriteLimit)
            return -1;
        Written.append(Data, Len);
        return Len;
    }

  private:
    QByteArray Content;
    qint64 ReadLimit, WriteLimit;
    qint64 ReadPos = 0;
};

// ---- modes and sizes ----

struct ModeCase {
    int PassphraseLength;
    int Mode;
};

// GoogleTest finds PrintTo by argument lookup and uses it to show the parameter when a case fails;
// without it the struct would appear as raw bytes.
void PrintTo(const ModeCase& Case, std::ostream* Out) {
    *Out << "passphrase of " << Case.PassphraseLength << " bytes";
}

class ModeByPassphraseLength : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeByPassphraseLength, SetsModeFileSizeAndRoundTrips) {
    const QByteArray Passphrase = Pattern(GetParam().PassphraseLength, 33);
    const int Mode = GetParam().Mode;
    TEncryption Cipher(Passphrase, 64);
    EXPECT_EQ(Cipher.Mode, Mode);
    // With a 64-byte buffer these are no data, less than one buffer, exactly one, and 15 full
    // buffers with 40 bytes over.
    for (int Length : {0, 1, 64, 1000}) {
        const QByteArray Plain = Pattern(Length);
        const QByteArray File = Encrypt(Cipher, Plain);
        // For mode 3 and 1000 plain bytes: 1000 + 12 + 16 = 1028.
        EXPECT_EQ(File.size(), Length + 12 + SaltLength(Mode)) << "plain length " << Length;
        const DecryptResult Ours = Decrypt(Passphrase, File, 64);
        EXPECT_TRUE(Ours.Ok);
        EXPECT_EQ(Ours.Plain, Plain);
        const DecryptResult Reference = ReferenceDecrypt(Passphrase, Mode, File);
        EXPECT_TRUE(Reference.Ok) << "plain length " << Length;
        EXPECT_EQ(Reference.Plain, Plain);
    }
}

// The cases sit on both sides of each change of mode: 31 and 32 bytes, 47 and 48 bytes. The
// longest passphrase accepted, 128 bytes, and the empty one close the range.
INSTANTIATE_TEST_SUITE_P(Boundaries, ModeByPassphraseLength,
                         testing::Values(ModeCase{0, 1}, ModeCase{10, 1}, ModeCase{31, 1},
                                         ModeCase{32, 2}, ModeCase{47, 2}, ModeCase{48, 3},
                                         ModeCase{128, 3}),
                         [](const auto& Info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the length is joined on without a space.
                             return "Length" + std::to_string(Info.param.PassphraseLength);
                         });

TEST(EncryptStream, CounterCarriesIntoTheSecondByte) {
    // 4805 bytes make 301 blocks, so the counter goes past 255 and byte 1 comes into use; the
    // reference shows that the carry goes the little-endian way.
    const QByteArray Plain = Pattern(300 * 16 + 5);
    const DecryptResult Reference = ReferenceDecrypt("key", 1, Encrypt("key", Plain));
    EXPECT_TRUE(Reference.Ok);
    EXPECT_EQ(Reference.Plain, Plain);
}

TEST(EncryptStream, PassphraseOf129BytesFailsWithNothingWritten) {
    const QByteArray Passphrase = Pattern(129);
    TEncryption Cipher(Passphrase, 64);
    QBuffer Src, Dst;
    Src.setData(Pattern(100));
    Src.open(QIODevice::ReadOnly);
    Dst.open(QIODevice::WriteOnly);
    EXPECT_FALSE(Cipher.EncryptStream(Src, Dst));
    EXPECT_TRUE(Dst.data().isEmpty());
    // Decrypting must refuse the length too, so it gets a well-formed file, made with a passphrase
    // of the longest length allowed.
    const DecryptResult Result = Decrypt(Passphrase, Encrypt(Pattern(128), Pattern(100)));
    EXPECT_FALSE(Result.Ok);
    EXPECT_TRUE(Result.Plain.isEmpty());
}

TEST(EncryptStream, SameTextTwiceGivesDifferentFilesThatBothDecipher) {
    TEncryption Cipher("passphrase", 256);
    const QByteArray Plain = Pattern(500);
    const QByteArray First = Encrypt(Cipher, Plain), Second = Encrypt("passphrase", Plain);
    const QByteArray Third = Encrypt(Cipher, Plain);
    // The first 8 bytes are the salt, as a 10-byte passphrase selects mode 1. Second comes from a
    // separate cipher object and Third from the same one as First, so both a new pool and a used
    // one must give a new salt.
    EXPECT_NE(First.left(8), Second.left(8));
    EXPECT_NE(First.left(8), Third.left(8));
    for (const QByteArray& File : {First, Second, Third})
        EXPECT_EQ(Decrypt("passphrase", File).Plain, Plain);
}

// ---- chunking ----

TEST(EncryptStream, BufferSizeDoesNotChangeTheFile) {
    const QByteArray Plain = Pattern(5000);
    TEncryption Reference("passphrase", 262144);
    // The file depends on the random salt, so each cipher below starts from a copy of this pool.
    // It has to be taken before Encrypt, which draws the salt and so moves the pool on.
    const TRandomPool Seed = Reference.RandomPool;
    const QByteArray Expected = Encrypt(Reference, Plain);
    // Sizes below, equal to and just above the 16-byte AES block, then one that divides the text
    // evenly, one that holds exactly all of it and one with a byte to spare.
    for (int BufferSize : {1, 7, 16, 17, 1000, 5000, 5001}) {
        TEncryption Cipher("passphrase", BufferSize);
        Cipher.RandomPool = Seed;
        EXPECT_EQ(Encrypt(Cipher, Plain), Expected) << "buffer size " << BufferSize;
        const DecryptResult Result = Decrypt("passphrase", Expected, BufferSize);
        EXPECT_TRUE(Result.Ok) << "buffer size " << BufferSize;
        EXPECT_EQ(Result.Plain, Plain);
    }
}

TEST(CipherEncrypt, PiecesOfAnyLengthGiveTheSameAsOneCall) {
    const QByteArray Plain = Pattern(300);
    const uint8_t Salt[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t Verifier[2];
    CipherContext Whole, Pieces;
    ASSERT_EQ(CipherInit(1, Bytes("pwd"), 3, Salt, Verifier, Whole), 0);
    ASSERT_EQ(CipherInit(1, Bytes("pwd"), 3, Salt, Verifier, Pieces), 0);
    QByteArray OneCall = Plain, Piecewise = Plain;
    CipherEncrypt(reinterpret_cast<uint8_t*>(OneCall.data()), 300, Whole);
    int Pos = 0;
    // The pieces end at 1, 16, 32, 49, 80, 113, 161 and 300, so some stop inside a 16-byte block
    // and some on its edge. The unused key stream of a block must therefore carry over to the next
    // call, and an empty piece must change nothing.
    for (int Len : {0, 1, 15, 16, 0, 17, 31, 33, 48, 139}) {
        CipherEncrypt(reinterpret_cast<uint8_t*>(Piecewise.data()) + Pos, uint32_t(Len), Pieces);
        Pos += Len;
    }
    ASSERT_EQ(Pos, 300);
    EXPECT_EQ(Piecewise, OneCall);
    uint8_t CodeWhole[10], CodePieces[10];
    EXPECT_EQ(CipherFinish(CodeWhole, Whole), 10);
    CipherFinish(CodePieces, Pieces);
    EXPECT_EQ(std::memcmp(CodeWhole, CodePieces, 10), 0);

    CipherContext Back;
    CipherInit(1, Bytes("pwd"), 3, Salt, Verifier, Back);
    // Decrypts in place, so Piecewise holds the plain text again afterwards. The context is a new
    // one, since the key stream has to start from the first block.
    CipherDecrypt(reinterpret_cast<uint8_t*>(Piecewise.data()), 300, Back);
    EXPECT_EQ(Piecewise, Plain);
    uint8_t CodeBack[10];
    CipherFinish(CodeBack, Back);
    EXPECT_EQ(std::memcmp(CodeWhole, CodeBack, 10), 0) << "the code covers the cipher text";
}

TEST(CipherInit, RefusesLongPasswordsAndUnknownModesLeavingEverythingAsItWas) {
    const QByteArray Pwd = Pattern(129);
    // Long enough for the 16-byte salt of mode 3, the longest.
    const uint8_t Salt[16] = {};
    for (auto [Mode, PwdLen, Expected] :
         {std::tuple{1, 129u, -100}, std::tuple{0, 10u, -101}, std::tuple{4, 10u, -101}}) {
        CipherContext Ctx;
        // A known fill lets the comparison below reveal a write to any byte of the context, even
        // when the call fails.
        std::memset(&Ctx, 0x77, sizeof Ctx);
        const CipherContext Before = Ctx;
        uint8_t Verifier[2] = {0xAB, 0xCD};
        EXPECT_EQ(CipherInit(Mode, Bytes(Pwd), PwdLen, Salt, Verifier, Ctx), Expected);
        EXPECT_EQ(std::memcmp(&Before, &Ctx, sizeof Ctx), 0);
        EXPECT_EQ(Verifier[0], 0xAB);
        EXPECT_EQ(Verifier[1], 0xCD);
    }
}

// ---- progress ----

TEST(Progress, EmptySourceReportsOnceEachWay) {
    RecordedCipher Recorded(1024);
    const QByteArray File = Encrypt(Recorded.Cipher, QByteArray());
    EXPECT_EQ(File.size(), 20);
    EXPECT_EQ(Recorded.Take(), (Progress{{4, 0}}));
    const DecryptResult Result = Decrypt(Recorded.Cipher, File);
    EXPECT_TRUE(Result.Ok);
    EXPECT_TRUE(Result.Plain.isEmpty());
    // Deciphering first reports the file size negated, 8 + 2 + 0 + 10 = 20, and then its chunks;
    // an empty text still gives one report of 0.
    EXPECT_EQ(Recorded.Take(), (Progress{{1, -20}, {5, 0}}));
}

TEST(Progress, SourceOfWholeBuffersReportsTheTotalTwice) {
    RecordedCipher Recorded(1024);
    const QByteArray File = Encrypt(Recorded.Cipher, Pattern(3 * 1024));
    // Enciphering reports a running total, and the total comes once more at the end when the text
    // fills its last buffer.
    EXPECT_EQ(Recorded.Take(), (Progress{{4, 1024}, {4, 2048}, {4, 3072}, {4, 3072}}));
    EXPECT_TRUE(Decrypt(Recorded.Cipher, File).Ok);
    // Deciphering reports the size of each chunk, not a running total, and adds no closing report.
    EXPECT_EQ(Recorded.Take(), (Progress{{1, -File.size()}, {5, 1024}, {5, 1024}, {5, 1024}}));
}

TEST(Progress, LastDecipherChunkIsTheRemainder) {
    RecordedCipher Recorded(1000);
    const QByteArray File = Encrypt(Recorded.Cipher, Pattern(2500));
    // Drops the reports of the encryption, so that the comparison below sees those of the
    // decryption alone.
    Recorded.Take();
    EXPECT_TRUE(Decrypt(Recorded.Cipher, File).Ok);
    EXPECT_EQ(Recorded.Take(), (Progress{{1, -File.size()}, {5, 1000}, {5, 1000}, {5, 500}}));
}

// ---- failures ----

TEST(DecryptStream, WrongPassphraseWritesNothing) {
    const QByteArray File = Encrypt("passphrase", Pattern(1000));
    // One differs in the last letter and one in case. The 40-byte one selects mode 2, which
    // expects a 12-byte salt where the file has 8, and the empty one stays in mode 1.
    for (const QByteArray& Wrong :
         {QByteArray("passphrasf"), QByteArray("Passphrase"), QByteArray(40, 'p'), QByteArray()}) {
        const DecryptResult Result = Decrypt(Wrong, File);
        EXPECT_FALSE(Result.Ok) << Wrong.constData();
        EXPECT_TRUE(Result.Plain.isEmpty()) << Wrong.constData();
    }
}

TEST(DecryptStream, AnyAlteredByteFails) {
    const QByteArray Plain = Pattern(40);
    const QByteArray File = Encrypt("passphrase", Plain);
    for (int Pos = 0; Pos < File.size(); ++Pos) {
        QByteArray Altered = File;
        Altered[Pos] = char(Altered[Pos] ^ 0x01);
        const DecryptResult Result = Decrypt("passphrase", Altered);
        EXPECT_FALSE(Result.Ok) << "byte " << Pos;
        // The 60 bytes are salt 0 to 7, verifier 8 and 9, cipher text 10 to 49 and code 50 to 59.
        // Text is written before the code at the end can be checked, so damage from byte 10 on
        // still yields all 40 bytes. Nothing is asked of the output for a changed salt: the new
        // keys could match the 2-byte verifier by chance.
        if (Pos >= 10) {
            EXPECT_EQ(Result.Plain.size(), Plain.size()) << "cipher text or code byte " << Pos;
        } else if (Pos >= 8) {
            EXPECT_TRUE(Result.Plain.isEmpty()) << "verifier byte " << Pos;
        }
    }
}

TEST(DecryptStream, WithoutDestinationOnlyVerifies) {
    const QByteArray File = Encrypt("passphrase", Pattern(700));
    TEncryption Cipher("passphrase", 256);
    QBuffer Src;
    Src.setData(File);
    Src.open(QIODevice::ReadOnly);
    EXPECT_TRUE(Cipher.DecryptStream(Src, nullptr, File.size()));
    QByteArray Damaged = File;
    // Byte 20 lies in the cipher text, which starts at 10, so the verifier still matches and the
    // code has to catch the change.
    Damaged[20] = char(Damaged[20] ^ 0x80);
    QBuffer DamagedSrc;
    DamagedSrc.setData(Damaged);
    DamagedSrc.open(QIODevice::ReadOnly);
    EXPECT_FALSE(Cipher.DecryptStream(DamagedSrc, nullptr, Damaged.size()));
}

struct BadFileCase {
    const char* Name;
    int Keep; // bytes of the intact 30-byte file (10 plain bytes) that remain
    bool WritesNothing;
};

void PrintTo(const BadFileCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class BadFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadFile, GivesFalse) {
    const QByteArray File = Encrypt("passphrase", Pattern(10)).left(GetParam().Keep);
    const DecryptResult Result = Decrypt("passphrase", File);
    EXPECT_FALSE(Result.Ok);
    if (GetParam().WritesNothing) {
        EXPECT_TRUE(Result.Plain.isEmpty());
    }
}

// The whole file is 8 salt, 2 verifier, 10 cipher text and 10 code bytes. With fewer than 20 bytes
// left there is no room for header and code, so nothing may be written; at 20 and 29 there is, and
// just the result is checked.
INSTANTIATE_TEST_SUITE_P(Truncated, BadFile,
                         testing::Values(BadFileCase{"Empty", 0, true},
                                         BadFileCase{"HalfSalt", 4, true},
                                         BadFileCase{"HeaderOnly", 10, true},
                                         BadFileCase{"ShorterThanHeaderAndCode", 15, true},
                                         BadFileCase{"LastByteMissing", 29, false},
                                         BadFileCase{"CodeMissing", 20, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(DecryptStream, SourceEndingBeforeSizeFailsWithoutHanging) {
    const QByteArray File = Encrypt("passphrase", Pattern(100));
    QBuffer Src, Dst;
    Src.setData(File);
    Src.open(QIODevice::ReadOnly);
    Dst.open(QIODevice::WriteOnly);
    TEncryption Cipher("passphrase", 16);
    // The size promises 1000 bytes more than the source holds, so the loop must stop when the data
    // ends rather than wait for the count to be reached.
    EXPECT_FALSE(Cipher.DecryptStream(Src, &Dst, File.size() + 1000));
}

TEST(TEncryption, BufferSizeBelowOneFailsWithoutHanging) {
    for (int BufferSize : {0, -5}) {
        TEncryption Cipher("passphrase", BufferSize);
        // Not even the header is written. The file decrypted next is made with a usable buffer
        // size, so its failure comes from the decrypting side.
        EXPECT_TRUE(Encrypt(Cipher, Pattern(10)).isEmpty());
        EXPECT_FALSE(Decrypt("passphrase", Encrypt("passphrase", Pattern(10)), BufferSize).Ok);
    }
}

struct StreamFailureCase {
    const char* Name;
    qint64 ReadLimit;
    qint64 WriteLimit;
};

void PrintTo(const StreamFailureCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class FailingStream : public testing::TestWithParam<StreamFailureCase> {};

TEST_P(FailingStream, EncryptGivesFalseAndStopsWriting) {
    FailingDevice Src(Pattern(100), GetParam().ReadLimit, 1 << 20);
    FailingDevice Dst(QByteArray(), 0, GetParam().WriteLimit);
    TEncryption Cipher("passphrase", 32);
    EXPECT_FALSE(Cipher.EncryptStream(Src, Dst));
    // A complete file would have 8 + 2 + 100 + 10 = 120 bytes, so a smaller size shows that it was
    // left unfinished.
    EXPECT_LT(Dst.Written.size(), 120) << "no code after a failure";
}

// Each case sets one limit low and leaves the other at 1 << 20, out of reach. A read limit of 64
// lets two buffers of 32 bytes through before the failure; a write limit of 5 is too small for the
// salt.
INSTANTIATE_TEST_SUITE_P(Failures, FailingStream,
                         testing::Values(StreamFailureCase{"HeaderWrite", 1 << 20, 5},
                                         StreamFailureCase{"DataWrite", 1 << 20, 50},
                                         StreamFailureCase{"FirstRead", 0, 1 << 20},
                                         StreamFailureCase{"LaterRead", 64, 1 << 20}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(DecryptStream, FailingReadsGiveFalse) {
    const QByteArray File = Encrypt("passphrase", Pattern(100));
    // In a 120-byte file the source breaks down before the salt, before the verifier, within the
    // cipher text and just before the code.
    for (qint64 ReadLimit : {0, 8, 40, 110}) {
        FailingDevice Src(File, ReadLimit, 0);
        QBuffer Dst;
        Dst.open(QIODevice::WriteOnly);
        TEncryption Cipher("passphrase", 32);
        EXPECT_FALSE(Cipher.DecryptStream(Src, &Dst, File.size())) << ReadLimit;
        if (ReadLimit < 10) {
            EXPECT_TRUE(Dst.data().isEmpty()) << "a header failure writes nothing";
        }
    }
}

} // namespace
