#include "RandomPool.h"

#include "AesLib.h"
#include "CipherTestSupport.h"

#include <cstring>
#include <ctime>
#include <gtest/gtest.h>
#include <thread>

namespace {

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

uint32_t DrySource(uint8_t*, uint32_t) {
    return 0;
}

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

QByteArray OutputOf(const TRandomPool& P, int From, int Len) {
    return QByteArray(reinterpret_cast<const char*>(P.Output) + From, Len);
}

// A generator on the steady source, and what its next refresh will give.
class RandomPoolRefresh : public testing::Test {
  protected:
    void SetUp() override {
        RandomInit(SteadySource, Pool);
        Refreshed = Pool;
        RandomUpdatePool(Refreshed);
    }
    TRandomPool Pool;
    TRandomPool Refreshed;
};

TEST_F(RandomPoolRefresh, RequestCrossingTheEndTakesTheRestThenRefreshes) {
    Pool.ReadPos = 250;
    const QByteArray Expected = OutputOf(Pool, 250, 10) + OutputOf(Refreshed, 0, 6);
    EXPECT_EQ(Served(Pool, 16).toHex(), Expected.toHex());
    EXPECT_EQ(Pool.ReadPos, 6u);
}

TEST_F(RandomPoolRefresh, RequestEndingAtTheLastByteRefreshesAtOnce) {
    Pool.ReadPos = 250;
    Served(Pool, 10);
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
    const uint32_t Ticks = uint32_t(uint64_t(Now.tv_sec) * 1000 + uint64_t(Now.tv_nsec) / 1000000);
    uint8_t Buffer[8];
    ASSERT_EQ(GetEntropyFrom(BrokenCounter, Buffer, 8), 8u);
    uint32_t Low = 0, High = 0;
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
    RandomInit(TickOnlySource, Cipher.RandomPool);
    const QByteArray Plain = Pattern(100);
    const QByteArray File = Encrypt(Cipher, Plain);
    ASSERT_EQ(File.size(), Plain.size() + 20);
    EXPECT_NE(File.left(8), QByteArray(8, '\0'));
    const DecryptResult Result = Decrypt("passphrase", File);
    EXPECT_TRUE(Result.Ok);
    EXPECT_EQ(Result.Plain, Plain);
}

} // namespace
