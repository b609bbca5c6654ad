/*
 * Exercises the random generator behind the salts: how it is seeded, mixed, served, refreshed and
 * wiped, and the entropy readings that feed it. Most tests seed a TRandomPool through RandomInit,
 * draw bytes with Served and compare them with fixed hex strings or with the pool's own Output.
 * Fixed sources take the place of the clock where a result has to repeat. The pool holds 260
 * bytes, so a position of 250 leaves 10 bytes before the next refresh.
 */
#include "RandomPool.h"

#include "AesLib.h"
#include "CipherTestSupport.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Lives on from one test to the next, and CounterSource turns it into data. A test that depends on
// the count or on those bytes must set it to 0 first.
int SourceCalls = 0;

// Fills the whole length with the same bytes each call, so an update can be replayed.
uint32_t SteadySource(uint8_t* Buffer, uint32_t Len) {
    ++SourceCalls;
    std::memset(Buffer, 0x42, Len);
    return Len;
}

uint32_t CountedClockSource(uint8_t* Buffer, uint32_t Len) {
    ++SourceCalls;
    return GetEntropy(Buffer, Len);
}

// Like the clock: at most 8 bytes of a 64-bit reading; each call reads one more.
uint32_t CounterSource(uint8_t* Buffer, uint32_t Len) {
    // Sent low byte first: with SourceCalls at 0 the bytes are 88 77 66 55 44 33 22 11, and the
    // next call starts with 89.
    const uint64_t Reading = 0x1122334455667788ull + uint64_t(SourceCalls++);
    const uint32_t N = std::min<uint32_t>(Len, 8);
    for (uint32_t I = 0; I < N; ++I)
        Buffer[I] = uint8_t(Reading >> (8 * I));
    return N;
}

// Reports that it wrote nothing, the case in which a refill that insists on a full pool would
// never end.
uint32_t DrySource(uint8_t*, uint32_t) {
    return 0;
}

// Returning false makes GetEntropyFrom do without this counter and use the tick count.
bool BrokenCounter(uint64_t&) {
    return false;
}

uint32_t TickOnlySource(uint8_t* Buffer, uint32_t Len) {
    return GetEntropyFrom(BrokenCounter, Buffer, Len);
}

QByteArray Served(TRandomPool& P, uint32_t Len) {
    QByteArray Data(int(Len), '\0');
    RandomBytes(reinterpret_cast<uint8_t*>(Data.data()), Len, P);
    return Data;
}

// Copies straight from the pool without moving ReadPos, unlike Served, so a test can note the
// bytes before they are drawn. From + Len must stay within the pool.
QByteArray OutputOf(const TRandomPool& P, int From, int Len) {
    return QByteArray(reinterpret_cast<const char*>(P.Output) + From, Len);
}

// ---- bytes worked out independently, by salt_generator_expected.py beside this file ----

TEST(RandomMix, GivesTheIndependentlyWorkedOutSlices) {
    uint8_t Buf[RandomPoolSize];
    // The input counts 0, 1, 2 and wraps after 255, so the last four bytes are 0 to 3 again.
    for (uint32_t I = 0; I < RandomPoolSize; ++I)
        Buf[I] = uint8_t(I);
    RandomMix(Buf);
    const QByteArray Mixed(reinterpret_cast<const char*>(Buf), RandomPoolSize);
    // The pool is rewritten in place in 13 slices of 20 bytes. The first, second and last are
    // checked because each takes its input from a different place, so a mistake in the chaining or
    // the wrap shows in its own line.
    EXPECT_EQ(Mixed.mid(0, 20).toHex(), "b41643c5f48ba3c0d75c815aa624d31709ef50a8")
        << "chained to the old last slice";
    EXPECT_EQ(Mixed.mid(20, 20).toHex(), "5f747d08ba7aa3218e8d3ef1514b165b98e4b288")
        << "chained to the slice just rewritten";
    EXPECT_EQ(Mixed.mid(240, 20).toHex(), "98667ee29f14a089a86bad905210ddff0690e75a")
        << "block wrapping into the rewritten start";
}

struct SeededCase {
    const char* Name;
    TEntropySource Source;
    const char* FirstSalt;     // the first 16 bytes served
    const char* AcrossRefresh; // bytes 250 to 269 served: 10 before the refresh, 10 after
};

void PrintTo(const SeededCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class SeededGenerator : public testing::TestWithParam<SeededCase> {};

TEST_P(SeededGenerator, ServesTheIndependentlyWorkedOutBytes) {
    TRandomPool P;
    SourceCalls = 0;
    RandomInit(GetParam().Source, P);
    const QByteArray Data = Served(P, 270);
    EXPECT_EQ(Data.left(16).toHex(), GetParam().FirstSalt);
    EXPECT_EQ(Data.mid(250, 20).toHex(), GetParam().AcrossRefresh);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SeededGenerator,
    testing::Values(SeededCase{"Steady", SteadySource, "f0eb126fbb8b9172f48ceb72e83b4e3f",
                               "7d06bcec89a752d75ba490d55824dafa674b2c2f"},
                    SeededCase{"EightBytesACall", CounterSource, "d63218900e571fcf7b0068a7eeb2d0ab",
                               "8e24076032dc915d0eaffcf3309b467819cb0773"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---- serving and refreshing ----

// A generator on the steady source, and what its next refresh will give.
class RandomPoolRefresh : public testing::Test {
  protected:
    void SetUp() override {
        RandomInit(SteadySource, Pool);
        // The copy is taken before the update, so Pool itself stays at its first output. The
        // prediction holds because the steady source gives both records the same bytes.
        Refreshed = Pool;
        RandomUpdatePool(Refreshed);
    }
    TRandomPool Pool;
    TRandomPool Refreshed;
};

TEST_F(RandomPoolRefresh, RequestCrossingTheEndTakesTheRestThenRefreshes) {
    Pool.ReadPos = 250;
    // Of the 16 bytes, 10 are left at position 250 and 6 open the new output, which is why ReadPos
    // ends at 6.
    const QByteArray Expected = OutputOf(Pool, 250, 10) + OutputOf(Refreshed, 0, 6);
    EXPECT_EQ(Served(Pool, 16).toHex(), Expected.toHex());
    EXPECT_EQ(Pool.ReadPos, 6u);
}

TEST_F(RandomPoolRefresh, RequestEndingAtTheLastByteRefreshesAtOnce) {
    Pool.ReadPos = 250;
    Served(Pool, 10);
    // The request that takes the last byte also refreshes, so ReadPos goes to 0 and does not wait
    // at 260.
    EXPECT_EQ(Pool.ReadPos, 0u);
    EXPECT_EQ(OutputOf(Pool, 0, RandomPoolSize), OutputOf(Refreshed, 0, RandomPoolSize));
}

TEST_F(RandomPoolRefresh, EmptyRequestChangesNothing) {
    Pool.ReadPos = 100;
    const TRandomPool Before = Pool;
    Served(Pool, 0);
    EXPECT_EQ(std::memcmp(&Before, &Pool, sizeof Pool), 0);
}

TEST_F(RandomPoolRefresh, LongRequestSpansSeveralRefreshes) {
    const QByteArray First = OutputOf(Pool, 0, RandomPoolSize);
    // 785 bytes take three whole outputs and 5 bytes of a fourth. Only the first two are compared,
    // as Refreshed is just one update ahead.
    const QByteArray Data = Served(Pool, 3 * RandomPoolSize + 5);
    EXPECT_EQ(Data.left(RandomPoolSize), First);
    EXPECT_EQ(Data.mid(RandomPoolSize, RandomPoolSize), OutputOf(Refreshed, 0, RandomPoolSize));
    EXPECT_EQ(Pool.ReadPos, 5u);
}

TEST(RandomPool, FirstSaltIsTheStartOfOutputAfterSeeding) {
    TRandomPool P;
    RandomInit(SteadySource, P);
    EXPECT_EQ(P.ReadPos, 0u);
    EXPECT_EQ(Served(P, 16), OutputOf(P, 0, 16));
}

TEST(RandomPool, RefillCallsTheSourceUntilThePoolIsFull) {
    TRandomPool P;
    RandomInit(SteadySource, P);
    // Reset after seeding, so that only the calls made by the one update are counted.
    SourceCalls = 0;
    RandomUpdatePool(P);
    EXPECT_EQ(SourceCalls, 1) << "a source that fills all it is asked for";
    RandomInit(CountedClockSource, P);
    SourceCalls = 0;
    RandomUpdatePool(P);
    EXPECT_EQ(SourceCalls, 33) << "32 readings of 8 bytes and one of 4";
}

TEST(RandomPool, DrySourceDoesNotHang) {
    TRandomPool P;
    RandomInit(DrySource, P);
    // Seeding fills nothing here, and 300 bytes pass the end of the pool, so a refresh meets the
    // dry source too. The point is that both return.
    EXPECT_EQ(Served(P, 300).size(), 300);
}

TEST(RandomPool, EndWipesTheWholeRecord) {
    TRandomPool P;
    RandomInit(GetEntropy, P);
    Served(P, 20);
    RandomEnd(P);
    const TRandomPool Zero{};
    EXPECT_EQ(std::memcmp(&P, &Zero, sizeof P), 0);
}

TEST(RandomPool, GeneratorsSeededAtDifferentMomentsServeDifferentBytes) {
    TRandomPool A, B;
    RandomInit(GetEntropy, A);
    // The seed comes from the clock, so the pause keeps the two readings apart.
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    RandomInit(GetEntropy, B);
    EXPECT_NE(Served(A, 16), Served(B, 16));
}

TEST(GetEntropy, GivesAtMostEightBytes) {
    uint8_t Buffer[16] = {};
    EXPECT_EQ(GetEntropy(Buffer, 3), 3u);
    EXPECT_EQ(GetEntropy(Buffer, 16), 8u);
}

TEST(GetEntropy, FallsBackToTheMillisecondTickCount) {
    timespec Now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &Now);
    // Whole milliseconds: 12 s and 345678901 ns give 12345. Taken before the call under test, so
    // the count found there may be equal or a little later, but not earlier.
    const uint32_t Ticks = uint32_t(uint64_t(Now.tv_sec) * 1000 + uint64_t(Now.tv_nsec) / 1000000);
    uint8_t Buffer[8];
    ASSERT_EQ(GetEntropyFrom(BrokenCounter, Buffer, 8), 8u);
    uint32_t Low = 0, High = 0;
    // Puts both halves together low byte first. The tick count fills only the lower four bytes, so
    // the upper half must be 0.
    for (int I = 0; I < 4; ++I) {
        Low |= uint32_t(Buffer[I]) << (8 * I);
        High |= uint32_t(Buffer[4 + I]) << (8 * I);
    }
    EXPECT_EQ(High, 0u);
    EXPECT_GE(Low, Ticks);
    EXPECT_LT(Low - Ticks, 1000u);
}

TEST(GetEntropy, TickCountAloneStillYieldsWorkingSalts) {
    TEncryption Cipher("passphrase", 1024);
    // Replaces the generator's source before anything is encrypted.
    RandomInit(TickOnlySource, Cipher.RandomPool);
    const QByteArray Plain = Pattern(100);
    const QByteArray File = Encrypt(Cipher, Plain);
    // The 20 extra bytes are a salt of 8, a verifier of 2 and a closing code of 10.
    ASSERT_EQ(File.size(), Plain.size() + 20);
    EXPECT_NE(File.left(8), QByteArray(8, '\0'));
    const DecryptResult Result = Decrypt("passphrase", File);
    EXPECT_TRUE(Result.Ok);
    EXPECT_EQ(Result.Plain, Plain);
}

} // namespace
