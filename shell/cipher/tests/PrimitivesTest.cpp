// Published vectors, and OpenSSL as an independent reference where the
// standards give none.
#define OPENSSL_SUPPRESS_DEPRECATED // SHA1_Transform: the only bare compression to compare with
#include "CipherPrimitives.h"
#include "CipherTestSupport.h"

#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <random>
#include <string>
#include <tuple>

namespace {

QByteArray Sha1(const QByteArray& Message) {
    Sha1Context Ctx;
    Sha1Init(Ctx);
    Sha1Update(Bytes(Message), uint32_t(Message.size()), Ctx);
    QByteArray Digest(20, '\0');
    Sha1Final(reinterpret_cast<uint8_t*>(Digest.data()), Ctx);
    return Digest;
}

// Feeds one byte per call, so each block has to be collected in the context across calls. An empty
// message makes no Sha1Update call at all, whereas Sha1 makes one with length zero.
QByteArray Sha1ByteByByte(const QByteArray& Message) {
    Sha1Context Ctx;
    Sha1Init(Ctx);
    for (char C : Message)
        Sha1Update(reinterpret_cast<const uint8_t*>(&C), 1, Ctx);
    QByteArray Digest(20, '\0');
    Sha1Final(reinterpret_cast<uint8_t*>(Digest.data()), Ctx);
    return Digest;
}

QByteArray OpenSslSha1(const QByteArray& Message) {
    QByteArray Digest(SHA_DIGEST_LENGTH, '\0');
    SHA1(Bytes(Message), size_t(Message.size()), reinterpret_cast<uint8_t*>(Digest.data()));
    return Digest;
}

// MacLen sizes the buffer as well as the request, so a shortened tag comes back with exactly that
// many bytes.
QByteArray Hmac(const QByteArray& Key, const QByteArray& Data, uint32_t MacLen = 20) {
    HmacContext Ctx;
    HmacInit(Ctx);
    HmacKey(Bytes(Key), uint32_t(Key.size()), Ctx);
    HmacData(Bytes(Data), uint32_t(Data.size()), Ctx);
    QByteArray Mac(int(MacLen), '\0');
    HmacFinal(reinterpret_cast<uint8_t*>(Mac.data()), MacLen, Ctx);
    return Mac;
}

// The key and the data each fed in two pieces.
QByteArray HmacInPieces(const QByteArray& Key, const QByteArray& Data) {
    HmacContext Ctx;
    HmacInit(Ctx);
    // Integer division leaves the remainder to the second piece: a 4-byte key splits 2 and 2, 28
    // bytes of data split 9 and 19. Both key pieces have to go in before the first data, because
    // HmacKey is refused after that.
    const int KeySplit = int(Key.size()) / 2, DataSplit = int(Data.size()) / 3;
    HmacKey(Bytes(Key), uint32_t(KeySplit), Ctx);
    HmacKey(Bytes(Key) + KeySplit, uint32_t(Key.size() - KeySplit), Ctx);
    HmacData(Bytes(Data), uint32_t(DataSplit), Ctx);
    HmacData(Bytes(Data) + DataSplit, uint32_t(Data.size() - DataSplit), Ctx);
    QByteArray Mac(20, '\0');
    HmacFinal(reinterpret_cast<uint8_t*>(Mac.data()), 20, Ctx);
    return Mac;
}

QByteArray Derive(const QByteArray& Pwd, const QByteArray& Salt, uint32_t Iterations, int KeyLen) {
    QByteArray Key(KeyLen, '\0');
    DeriveKey(Bytes(Pwd), uint32_t(Pwd.size()), Bytes(Salt), uint32_t(Salt.size()), Iterations,
              reinterpret_cast<uint8_t*>(Key.data()), uint32_t(KeyLen));
    return Key;
}

QByteArray AesEncrypt(const QByteArray& Key, const QByteArray& Block) {
    AesSchedule Schedule;
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value. On failure the calling test is marked failed but runs on with whatever Out holds.
    EXPECT_EQ(AesSetEncryptKey(Bytes(Key), uint32_t(Key.size()), Schedule), 1);
    QByteArray Out(16, '\0');
    EXPECT_EQ(AesEncryptBlock(Bytes(Block), reinterpret_cast<uint8_t*>(Out.data()), Schedule), 1);
    return Out;
}

// Runs a test with the processor's instructions (true) and with the portable code (false).
using PathSwitch = bool (*)(bool);

// The parameter is a tuple whose second element picks the path; the first is the test's own case.
// Switch is a template argument, so each primitive's fixture flips its own setting. A false return
// from it skips the test instead of failing it.
template <class Param, PathSwitch Switch> class EachPath : public testing::TestWithParam<Param> {
  protected:
    void SetUp() override {
        if (!Switch(std::get<1>(this->GetParam())))
            GTEST_SKIP() << "no such instructions on this processor";
    }
    // The setting lives outside the fixture and would otherwise carry over into later tests,
    // including those with no path parameter. GoogleTest calls TearDown after a skip in SetUp too.
    void TearDown() override { Switch(true); }
};

// Becomes part of a GoogleTest test name, so it may hold only letters, digits and underscores.
std::string PathName(bool ProcessorInstructions) {
    return ProcessorInstructions ? "ProcessorInstructions" : "Portable";
}

// Has to stay above NameWithPath: int belongs to no namespace, so argument-dependent lookup can't
// find an overload declared later.
std::string CaseName(int Number) {
    return std::to_string(Number);
}

// Serves the case types that have a Name member. A type without one needs its own overload, as
// AesCase has; being a plain function, that one wins over this template.
template <class Case> std::string CaseName(const Case& Named) {
    return Named.Name;
}

// Test names for (case, path) parameters.
auto NameWithPath(std::string Prefix = "") {
    // Prefix is captured by copy because the lambda outlives this call. The name is prefix, case,
    // path: "Aes", a 128-bit case and false give Aes128Portable. CaseName is looked up when the
    // lambda is instantiated, which is how the overload for AesCase, declared further down, is
    // found.
    return [Prefix](const auto& Info) {
        return Prefix + CaseName(std::get<0>(Info.param)) + PathName(std::get<1>(Info.param));
    };
}

// The state after a run: the transformed data and the counter block as the cipher left it.
// Comparing both also catches a counter that ends in the wrong place.
struct CounterResult {
    QByteArray Data;
    QByteArray Counter;
};

// AesCtrXorBlocks works in place on both buffers, so Result starts as copies; calling data() on
// them detaches from the caller's arrays, which stay unchanged. The length is passed in whole
// blocks, so Data should be a multiple of 16 bytes.
CounterResult CounterMode(const QByteArray& Key, const QByteArray& Counter,
                          const QByteArray& Data) {
    AesSchedule Schedule;
    EXPECT_EQ(AesSetEncryptKey(Bytes(Key), uint32_t(Key.size()), Schedule), 1);
    CounterResult Result{Data, Counter};
    EXPECT_EQ(AesCtrXorBlocks(reinterpret_cast<uint8_t*>(Result.Data.data()),
                              size_t(Data.size() / 16),
                              reinterpret_cast<uint8_t*>(Result.Counter.data()), Schedule),
              1);
    return Result;
}

// ---- AES ----

struct AesCase {
    const char* Key;
    const char* Cipher;
};

// Each hex digit is 4 bits, so a key string of 32 digits gives "128", 48 give "192" and 64 give
// "256".
std::string CaseName(const AesCase& Case) {
    return std::to_string(std::strlen(Case.Key) * 4);
}

// GoogleTest finds PrintTo through the argument's namespace and uses it when it prints a
// parameter. Without it the struct would be shown as raw bytes, here just two pointers.
void PrintTo(const AesCase& Case, std::ostream* Out) {
    *Out << "AES-" << CaseName(Case);
}

class AesKnownAnswer : public EachPath<std::tuple<AesCase, bool>, AesUseAesInstructions> {};

// The counter mode reaches the same block when the counter stands one below it.
TEST_P(AesKnownAnswer, GivesTheFips197AppendixCResult) {
    const AesCase& Case = std::get<0>(GetParam());
    const QByteArray Key = FromHex(Case.Key);
    const QByteArray Plain = FromHex("00112233445566778899aabbccddeeff");
    EXPECT_EQ(AesEncrypt(Key, Plain).toHex(), Case.Cipher);
    // The counter is raised before it is enciphered. Bytes 0 and 1 of Plain are 00 11, which is
    // 0x1100 in little-endian order; FF 10 is 0x10FF, one less, with the other bytes equal. The
    // first increment therefore carries into byte 1 and yields Plain. XOR with zero data then
    // leaves the bare enciphered block.
    QByteArray Counter = Plain;
    Counter[0] = char(0xFF);
    Counter[1] = char(0x10);
    EXPECT_EQ(CounterMode(Key, Counter, QByteArray(16, '\0')).Data.toHex(), Case.Cipher);
}

INSTANTIATE_TEST_SUITE_P(
    Fips197, AesKnownAnswer,
    testing::Combine(
        testing::Values(AesCase{"000102030405060708090a0b0c0d0e0f",
                                "69c4e0d86a7b0430d8cdb78070b4c55a"},
                        AesCase{"000102030405060708090a0b0c0d0e0f1011121314151617",
                                "dda97ca4864cdfe06eaf70a0ec0d7191"},
                        AesCase{"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
                                "8ea2b7ca516745bfeafc49904b496089"}),
        testing::Bool()),
    NameWithPath("Aes"));

class AesAgainstOpenSsl : public EachPath<std::tuple<int, bool>, AesUseAesInstructions> {};

TEST_P(AesAgainstOpenSsl, MatchesForVariedKeysAndBlocks) {
    const int KeyLen = std::get<0>(GetParam());
    for (int Seed = 0; Seed < 40; ++Seed) {
        // Key and block start at different offsets for each seed. At seed 39 the key starts at 273
        // % 251 = 22 and the block at 512 % 251 = 10.
        const QByteArray Key = Pattern(KeyLen, Seed * 7), Block = Pattern(16, Seed * 13 + 5);
        EXPECT_EQ(AesEncrypt(Key, Block), OpenSslAesEncrypt(Key, Block)) << "seed " << Seed;
    }
}

INSTANTIATE_TEST_SUITE_P(KeyLengths, AesAgainstOpenSsl,
                         testing::Combine(testing::Values(16, 24, 32), testing::Bool()),
                         NameWithPath("Key"));

// ---- AES counter mode ----

struct CounterCase {
    const char* Name;
    uint64_t Start; // bytes 0 to 7 of the counter block
    int Blocks;
};

void PrintTo(const CounterCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// OpenSSL over counter blocks worked out with 64-bit arithmetic.
CounterResult ReferenceCounterMode(const QByteArray& Key, const QByteArray& Counter,
                                   const QByteArray& Data) {
    // Only bytes 0 to 7 are the number; the rest of the counter block is carried along unchanged.
    uint64_t Value = qFromLittleEndian<uint64_t>(Counter.constData());
    CounterResult Result{Data, Counter};
    for (qsizetype Pos = 0; Pos < Data.size(); Pos += 16) {
        // Incremented first, so the first block uses Start + 1 and the counter returned is the one
        // used last. The unsigned value wraps from all ones to 0, and nothing is carried into byte
        // 8. With no data the loop doesn't run and the counter comes back as it was.
        qToLittleEndian(++Value, Result.Counter.data());
        const QByteArray Stream = OpenSslAesEncrypt(Key, Result.Counter);
        for (int I = 0; I < 16; ++I)
            Result.Data[Pos + I] = char(Result.Data[Pos + I] ^ Stream[I]);
    }
    return Result;
}

class AesCounterMode : public EachPath<std::tuple<CounterCase, bool>, AesUseAesInstructions> {};

TEST_P(AesCounterMode, MatchesOpenSslOverLittleEndianCounters) {
    const CounterCase& Case = std::get<0>(GetParam());
    QByteArray Counter = Pattern(16, 77); // bytes 8 to 15 must stay as they are
    qToLittleEndian(Case.Start, Counter.data());
    const QByteArray Data = Pattern(16 * Case.Blocks, 3);
    // One expected result per key length, since each length has its own number of rounds. The key
    // is also seeded with its length, so the shorter keys aren't prefixes of the longer ones.
    for (int KeyLen : {16, 24, 32}) {
        const QByteArray Key = Pattern(KeyLen, KeyLen);
        const CounterResult Ours = CounterMode(Key, Counter, Data);
        const CounterResult Expected = ReferenceCounterMode(Key, Counter, Data);
        EXPECT_EQ(Ours.Data.toHex(), Expected.Data.toHex()) << "key of " << KeyLen << " bytes";
        EXPECT_EQ(Ours.Counter.toHex(), Expected.Counter.toHex()) << "key of " << KeyLen;
    }
}

// The block counts lie around eight: none, one, seven, eight, and seventeen, which is two eights
// and one more. The carry cases cross their boundary in mid-run: 0xF9 reaches 0x100 at block 7 of
// 12, 0x00FFFFFFFFFFFFFC reaches 0x0100000000000000 at block 4 of 9, and 0xFFFFFFFFFFFFFFFA wraps
// to 0 at block 6 of 10, ending at 4.
INSTANTIATE_TEST_SUITE_P(
    Counters, AesCounterMode,
    testing::Combine(testing::Values(CounterCase{"NoBlocks", 5, 0}, CounterCase{"OneBlock", 0, 1},
                                     CounterCase{"SevenBlocks", 0, 7},
                                     CounterCase{"EightBlocks", 0, 8},
                                     CounterCase{"SeventeenBlocks", 1000, 17},
                                     CounterCase{"CarryIntoByte1", 0xF9, 12},
                                     CounterCase{"CarryIntoByte7", 0x00FFFFFFFFFFFFFCull, 9},
                                     CounterCase{"WrapDropsTheCarry", 0xFFFFFFFFFFFFFFFAull, 10}),
                     testing::Bool()),
    NameWithPath());

TEST(Aes, RefusedKeyLengthGivesAScheduleThatEnciphersNothing) {
    for (uint32_t KeyLen : {0u, 8u, 15u, 17u, 31u, 33u, 64u}) {
        AesSchedule Schedule;
        // Filled with junk so that Rounds can be 0 afterwards only if the refused call wrote it.
        // That zero matters to callers who ignore the return value and go on to use the schedule.
        std::memset(&Schedule, 0xA5, sizeof Schedule);
        // As long as the largest length tried, so even a call that wrongly accepted 64 would read
        // inside the array.
        const QByteArray Key = Pattern(64);
        EXPECT_EQ(AesSetEncryptKey(Bytes(Key), KeyLen, Schedule), 0);
        EXPECT_EQ(Schedule.Rounds, 0u);
        uint8_t Out[16];
        // A known fill, so that any write to Out shows. The same bytes then serve as the data for
        // the counter mode call, which must leave them alone as well.
        std::memset(Out, 0x5A, sizeof Out);
        EXPECT_EQ(AesEncryptBlock(Bytes(Key), Out, Schedule), 0);
        for (uint8_t B : Out)
            ASSERT_EQ(B, 0x5A) << "output changed for key length " << KeyLen;
        uint8_t Counter[16] = {};
        EXPECT_EQ(AesCtrXorBlocks(Out, 1, Counter, Schedule), 0);
        for (uint8_t B : Out)
            ASSERT_EQ(B, 0x5A) << "counter mode changed the data for key length " << KeyLen;
        // A single increment would have made this 1, so the refusal must come before the counter
        // is touched.
        EXPECT_EQ(Counter[0], 0);
    }
}

// ---- SHA-1 ----

struct Sha1Case {
    const char* Name;
    QByteArray Message;
    const char* Digest; // null: OpenSSL's digest
};

void PrintTo(const Sha1Case& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class Sha1Digest : public EachPath<std::tuple<Sha1Case, bool>, Sha1UseShaInstructions> {};

// Both ways of feeding must agree with the same digest: one call lets whole blocks be taken
// straight from the message, single bytes go through the context's partial block.
TEST_P(Sha1Digest, MatchesTheReferenceInOneCallAndByteByByte) {
    const Sha1Case& Case = std::get<0>(GetParam());
    const QByteArray Expected = Case.Digest ? FromHex(Case.Digest) : OpenSslSha1(Case.Message);
    EXPECT_EQ(Sha1(Case.Message).toHex(), Expected.toHex());
    EXPECT_EQ(Sha1ByteByByte(Case.Message).toHex(), Expected.toHex());
}

// The lengths sit where padding changes shape. The padding needs one marker byte and 8 length
// bytes, so 55 bytes fill exactly one block (55 + 1 + 8 = 64), while 56 need a second one. 63, 64
// and 65 lie around a full block. A million bytes are exactly 15625 blocks, so the padding there
// is a block of its own.
INSTANTIATE_TEST_SUITE_P(
    Fips180AndBlockBoundaries, Sha1Digest,
    testing::Combine(
        testing::Values(
            Sha1Case{"Empty", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
            Sha1Case{"Abc", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
            Sha1Case{"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                     "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
            Sha1Case{"MillionA", QByteArray(1000000, 'a'),
                     "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
            Sha1Case{"Bytes55", Pattern(55), nullptr}, Sha1Case{"Bytes56", Pattern(56), nullptr},
            Sha1Case{"Bytes63", Pattern(63), nullptr}, Sha1Case{"Bytes64", Pattern(64), nullptr},
            Sha1Case{"Bytes65", Pattern(65), nullptr},
            Sha1Case{"Bytes1000", Pattern(1000), nullptr}),
        testing::Bool()),
    NameWithPath());

class Sha1Compression : public EachPath<std::tuple<int, bool>, Sha1UseShaInstructions> {};

// Calls the compression without Sha1Init, on chaining words a normal hash wouldn't start from.
// They include all zeros and all ones, so a path that assumes the standard initial values or
// mishandles the extremes is caught.
TEST_P(Sha1Compression, WorksOnCallerSetChainingWords) {
    Sha1Context Ours;
    SHA_CTX Theirs;
    const uint32_t Chain[5] = {0x01234567, 0x89ABCDEF, 0xDEADBEEF, 0x00000000, 0xFFFFFFFF};
    std::memcpy(Ours.Chain, Chain, sizeof Chain);
    Theirs.h0 = Chain[0], Theirs.h1 = Chain[1], Theirs.h2 = Chain[2], Theirs.h3 = Chain[3],
    Theirs.h4 = Chain[4];
    const QByteArray Block = Pattern(64, std::get<0>(GetParam()));
    // Sha1Compress takes its input from the context's own Block, while SHA1_Transform is given a
    // pointer. Both sides hold the chaining words as native integers, so they compare without byte
    // swapping.
    std::memcpy(Ours.Block, Block.constData(), 64);
    // Arbitrary marks: compressing must not touch the byte count, which the caller keeps.
    Ours.ByteCount[0] = 123, Ours.ByteCount[1] = 456;
    Sha1Compress(Ours);
    SHA1_Transform(&Theirs, Bytes(Block));
    const uint32_t Expected[5] = {Theirs.h0, Theirs.h1, Theirs.h2, Theirs.h3, Theirs.h4};
    for (int I = 0; I < 5; ++I)
        EXPECT_EQ(Ours.Chain[I], Expected[I]) << "word " << I;
    EXPECT_EQ(Ours.ByteCount[0], 123u);
    EXPECT_EQ(Ours.ByteCount[1], 456u);
}

// Seed 200 is the one that wraps: its block runs 200 to 250 over 51 bytes, then 0 to 12. It is
// also the only one with bytes above 127, where a sign extension would show.
INSTANTIATE_TEST_SUITE_P(Blocks, Sha1Compression,
                         testing::Combine(testing::Values(0, 17, 200), testing::Bool()),
                         NameWithPath("Seed"));

// ---- HMAC-SHA1 ----

struct HmacCase {
    int Number;
    QByteArray Key;
    QByteArray Data;
    const char* Mac;
};

void PrintTo(const HmacCase& Case, std::ostream* Out) {
    *Out << "test case " << Case.Number;
}

class HmacRfc2202 : public testing::TestWithParam<HmacCase> {};

// Feeding the key and data whole and in pieces has to give the same tag, so the split points must
// not matter.
TEST_P(HmacRfc2202, GivesThePublishedTag) {
    const HmacCase& Case = GetParam();
    EXPECT_EQ(Hmac(Case.Key, Case.Data).toHex(), Case.Mac);
    EXPECT_EQ(HmacInPieces(Case.Key, Case.Data).toHex(), Case.Mac);
}

// Cases 6 and 7 have keys longer than the 64-byte block. HmacInPieces feeds them as 40 and 40, so
// neither piece is too long by itself and the switch to hashing the key has to happen across
// calls.
INSTANTIATE_TEST_SUITE_P(
    Rfc2202, HmacRfc2202,
    testing::Values(
        HmacCase{1, QByteArray(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        HmacCase{2, "Jefe", "what do ya want for nothing?",
                 "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        HmacCase{3, QByteArray(20, '\xaa'), QByteArray(50, '\xdd'),
                 "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        HmacCase{4, FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"),
                 QByteArray(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        HmacCase{5, QByteArray(20, '\x0c'), "Test With Truncation",
                 "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        HmacCase{6, QByteArray(80, '\xaa'),
                 "Test Using Larger Than Block-Size Key - Hash Key First",
                 "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        HmacCase{7, QByteArray(80, '\xaa'),
                 "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
                 "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"}),
    [](const auto& Info) { return "Case" + std::to_string(Info.param.Number); });

// The expected text is the first 24 hex digits, 12 bytes, of the tag in case 5 above, for the same
// key and data.
TEST(Hmac, TruncatedTagIsThePrefixOfTheFullTag) {
    EXPECT_EQ(Hmac(QByteArray(20, '\x0c'), "Test With Truncation", 12).toHex(),
              "4c1a03424b55e07fe7f27be1");
}

TEST(Hmac, MatchesOpenSslForKeysOfEveryLengthUpTo130) {
    const QByteArray Data = Pattern(100, 3);
    // Runs from the empty key past the 64-byte block to just over two blocks (128), so both ways
    // of treating a key and the step between them are covered.
    for (int KeyLen = 0; KeyLen <= 130; ++KeyLen) {
        const QByteArray Key = Pattern(KeyLen, KeyLen);
        ASSERT_EQ(Hmac(Key, Data).toHex(), OpenSslHmac(Key, Data).toHex()) << KeyLen;
    }
}

// HMAC replaces a key longer than the block by its digest. If that holds, passing the digest as
// the key changes nothing for 65 bytes but gives another tag for 64. An off-by-one in the length
// comparison breaks one of the two checks.
TEST(Hmac, KeyOf64BytesIsUsedAsItIsAndOf65BytesIsHashed) {
    const QByteArray Data = "message";
    const QByteArray Key64 = Pattern(64, 1), Key65 = Pattern(65, 1);
    EXPECT_NE(Hmac(Key64, Data), Hmac(OpenSslSha1(Key64), Data));
    EXPECT_EQ(Hmac(Key65, Data), Hmac(OpenSslSha1(Key65), Data));
}

TEST(Hmac, KeyAfterDataIsRefusedAndChangesNothing) {
    HmacContext Ctx;
    HmacInit(Ctx);
    // Fatal if the first key is refused; otherwise the -1 below could have a cause other than the
    // data in between.
    ASSERT_EQ(HmacKey(reinterpret_cast<const uint8_t*>("key"), 3, Ctx), 0);
    HmacData(reinterpret_cast<const uint8_t*>("data"), 4, Ctx);
    // Compared byte for byte after the refused call, so a change to any part of the context shows,
    // not just one that alters the tag.
    const HmacContext Before = Ctx;
    EXPECT_EQ(HmacKey(reinterpret_cast<const uint8_t*>("more"), 4, Ctx), -1);
    EXPECT_EQ(std::memcmp(&Before, &Ctx, sizeof Ctx), 0);
}

// Normally the first HmacData ends the key stage. Here nothing does, so HmacFinal has to bring the
// key in itself.
TEST(Hmac, FinalWithoutDataIsTheTagOfTheEmptyMessage) {
    HmacContext Ctx;
    HmacInit(Ctx);
    HmacKey(reinterpret_cast<const uint8_t*>("key"), 3, Ctx);
    QByteArray Mac(20, '\0');
    HmacFinal(reinterpret_cast<uint8_t*>(Mac.data()), 20, Ctx);
    EXPECT_EQ(Mac, OpenSslHmac("key", ""));
}

// ---- PBKDF2 ----

struct Pbkdf2Case {
    QByteArray Password;
    QByteArray Salt;
    uint32_t Iterations;
    const char* Key;
};

// Prints the length instead of the passphrase, as one case has a zero byte in it.
void PrintTo(const Pbkdf2Case& Case, std::ostream* Out) {
    *Out << "passphrase of " << Case.Password.size() << " bytes, " << Case.Iterations
         << " iterations";
}

class DeriveKeyRfc6070 : public testing::TestWithParam<Pbkdf2Case> {};

TEST_P(DeriveKeyRfc6070, GivesThePublishedKey) {
    const Pbkdf2Case& Case = GetParam();
    // The expected hex sets how much is derived: 40 digits ask for 20 bytes, 50 for 25 and 32 for
    // 16. 25 bytes take a second 20-byte block of output, cut to 5.
    const int KeyLen = int(std::strlen(Case.Key)) / 2;
    EXPECT_EQ(Derive(Case.Password, Case.Salt, Case.Iterations, KeyLen).toHex(), Case.Key);
}

// The last case gives its lengths explicitly. Built from the literal alone, QByteArray would stop
// at the zero byte and keep just "pass" and "sa".
INSTANTIATE_TEST_SUITE_P(
    Rfc6070, DeriveKeyRfc6070,
    testing::Values(Pbkdf2Case{"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
                    Pbkdf2Case{"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
                    Pbkdf2Case{"password", "salt", 4096,
                               "4b007901b765489abead49d926f721d065a429c1"},
                    Pbkdf2Case{"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt",
                               4096, "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
                    Pbkdf2Case{QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096,
                               "56fa6aa75548099dcc37d7f03425e0c3"}));

// The key lengths of the three cipher modes, each with its salt length.
class DeriveKeyAgainstOpenSsl : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DeriveKeyAgainstOpenSsl, MatchesForPasswordsOf0To128Bytes) {
    const auto [KeyLen, SaltLen] = GetParam();
    const QByteArray Salt = Pattern(SaltLen, 99);
    // Covers the empty password and both sides of the 64-byte HMAC block, beyond which the
    // password is hashed first. ASSERT stops at the first length that differs.
    for (int PwdLen = 0; PwdLen <= 128; ++PwdLen) {
        const QByteArray Pwd = Pattern(PwdLen, PwdLen * 3);
        ASSERT_EQ(Derive(Pwd, Salt, 1000, KeyLen).toHex(),
                  OpenSslDerive(Pwd, Salt, 1000, KeyLen).toHex())
            << "password length " << PwdLen;
    }
}

// PBKDF2 produces 20 bytes at a time, so these key lengths take 2, 3 and 4 blocks. None is a
// multiple of 20, and the last block is cut to 14, 10 and 6 bytes.
INSTANTIATE_TEST_SUITE_P(CipherModes, DeriveKeyAgainstOpenSsl,
                         testing::Values(std::pair{34, 8}, std::pair{50, 12}, std::pair{66, 16}));

// ---- processor paths against the portable code ----

// One seeded random case of a primitive, its whole result as bytes.
using RandomRun = QByteArray (*)(std::mt19937& Random);

// Draws once per byte and keeps the low 8 bits, so the same generator state always gives the same
// bytes.
QByteArray RandomBytes(std::mt19937& Random, int Length) {
    QByteArray Data(Length, '\0');
    for (char& C : Data)
        C = char(Random());
    return Data;
}

QByteArray RandomCounterMode(std::mt19937& Random) {
    // The remainder 0, 1 or 2 gives a key of 16, 24 or 32 bytes, so AesSetEncryptKey never sees a
    // length it refuses.
    const QByteArray Key = RandomBytes(Random, 16 + 8 * int(Random() % 3));
    // 0 to 69 blocks. The final counter is appended so that one comparison covers it together with
    // the data.
    const CounterResult Result =
        CounterMode(Key, RandomBytes(Random, 16), RandomBytes(Random, 16 * int(Random() % 70)));
    return Result.Data + Result.Counter;
}

// Fed in random pieces, so that blocks are compressed both one by one and in runs.
QByteArray RandomSha1(std::mt19937& Random) {
    const QByteArray Message = RandomBytes(Random, int(Random() % 3000));
    Sha1Context Ctx;
    Sha1Init(Ctx);
    for (qsizetype Pos = 0; Pos < Message.size();) {
        // 0 to 399 bytes, capped at what is left. A zero draw makes an empty update and leaves Pos
        // where it is; the loop simply draws again.
        const uint32_t Piece = std::min<uint32_t>(Random() % 400, uint32_t(Message.size() - Pos));
        Sha1Update(Bytes(Message) + Pos, Piece, Ctx);
        Pos += Piece;
    }
    QByteArray Digest(20, '\0');
    Sha1Final(reinterpret_cast<uint8_t*>(Digest.data()), Ctx);
    return Digest;
}

// Ties a primitive's path setting to the random run that exercises it. Both are plain function
// pointers, so a new primitive needs only one more entry in the list below.
struct PathCase {
    const char* Name;
    PathSwitch Switch;
    RandomRun Run;
};

void PrintTo(const PathCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ProcessorPath : public testing::TestWithParam<PathCase> {
  protected:
    // Needed on every way out: the loop leaves the portable code selected, and so does a failed
    // ASSERT, which returns at once.
    void TearDown() override { GetParam().Switch(true); }
};

TEST_P(ProcessorPath, AgreesWithThePortableCodeOnRandomData) {
    // Without the instructions there is no second path to compare with, so the test is skipped.
    if (!GetParam().Switch(true))
        GTEST_SKIP() << "no such instructions on this processor";
    for (unsigned Seed = 1; Seed <= 200; ++Seed) {
        std::mt19937 Random(Seed);
        // Each pass ends on the portable code, so the processor path has to be selected again.
        GetParam().Switch(true);
        const QByteArray Processor = GetParam().Run(Random);
        // Rewinds the generator so that the second run draws the same key, data and piece sizes.
        // Without this the two results would come from different inputs.
        Random.seed(Seed);
        GetParam().Switch(false);
        ASSERT_EQ(Processor.toHex(), GetParam().Run(Random).toHex()) << "seed " << Seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Primitives, ProcessorPath,
                         testing::Values(PathCase{"AesCounterMode", AesUseAesInstructions,
                                                  RandomCounterMode},
                                         PathCase{"Sha1", Sha1UseShaInstructions, RandomSha1}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
