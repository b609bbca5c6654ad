/*
 * Hands out bytes from a 260-byte output buffer, renewed from a pool that is stirred in place with
 * the SHA-1 compression step. RandomInit must run before RandomBytes, which reads Output from
 * ReadPos on and calls RandomUpdatePool once it is used up. An update turns the old pool into the
 * next output and folds fresh source bytes into the pool.
 */
#include "RandomPool.h"

#include "CipherPrimitives.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

constexpr uint32_t DigestSize = 20;

bool ReadMonotonicClock(uint64_t& Value) {
    timespec Now;
    if (clock_gettime(CLOCK_MONOTONIC, &Now) != 0)
        return false;
    Value = uint64_t(Now.tv_sec) * 1000000000u + uint64_t(Now.tv_nsec);
    return true;
}

uint32_t TickCount() {
    timespec Now;
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &Now) != 0)
        return 0;
    return uint32_t(uint64_t(Now.tv_sec) * 1000u + uint64_t(Now.tv_nsec) / 1000000u);
}

uint32_t LoadLittleEndian(const uint8_t* P) {
    return uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24;
}

void StoreLittleEndian(uint32_t V, uint8_t* P) {
    for (int I = 0; I < 4; ++I)
        P[I] = uint8_t(V >> (8 * I));
}

void RefillFromSource(TRandomPool& P) {
    uint32_t Filled = 0;
    while (Filled < RandomPoolSize) {
        const uint32_t Room = RandomPoolSize - Filled;
        // GetEntropy gives at most 8 bytes a call, so 260 bytes take 33 calls, the last with Room
        // 4. The outer min keeps Filled within the pool.
        const uint32_t N = P.Entropy ? std::min(P.Entropy(P.Pool + Filled, Room), Room) : 0;
        if (N == 0)
            break; // a dry source must not hang us; the old pool bytes stay
        Filled += N;
    }
}

} // namespace

uint32_t GetEntropyFrom(TCounterQuery Query, uint8_t* Buffer, uint32_t Len) {
    uint64_t Value;
    if (!Query(Value))
        Value = TickCount();
    const uint32_t N = std::min<uint32_t>(Len, 8);
    for (uint32_t I = 0; I < N; ++I)
        Buffer[I] = uint8_t(Value >> (8 * I));
    return N;
}

uint32_t GetEntropy(uint8_t* Buffer, uint32_t Len) {
    return GetEntropyFrom(ReadMonotonicClock, Buffer, Len);
}

// Rewrites the buffer slice by slice, each chained on the one before: bytes 240 to 259 for I = 0,
// the slice just rewritten after that. The block wraps as well: at I = 240 it takes bytes 240 to
// 259, then 0 to 43.
void RandomMix(uint8_t Buf[RandomPoolSize]) {
    Sha1Context Ctx;
    for (uint32_t I = 0; I < RandomPoolSize; I += DigestSize) {
        const uint32_t Previous = (I + RandomPoolSize - DigestSize) % RandomPoolSize;
        for (int W = 0; W < 5; ++W)
            Ctx.Chain[W] = LoadLittleEndian(Buf + Previous + 4 * W);
        for (uint32_t B = 0; B < sizeof Ctx.Block; ++B)
            Ctx.Block[B] = Buf[(I + B) % RandomPoolSize];
        Sha1Compress(Ctx);
        for (int W = 0; W < 5; ++W)
            StoreLittleEndian(Ctx.Chain[W], Buf + I + 4 * W);
    }
}

void RandomUpdatePool(TRandomPool& P) {
    std::memcpy(P.Output, P.Pool, RandomPoolSize);
    RefillFromSource(P);
    for (uint32_t I = 0; I < RandomPoolSize; ++I)
        P.Pool[I] ^= uint8_t(~P.Output[I]);
    RandomMix(P.Pool);
    RandomMix(P.Output);
}

void RandomInit(TEntropySource Entropy, TRandomPool& P) {
    std::memset(&P, 0, sizeof P);
    P.Entropy = Entropy;
    RandomUpdatePool(P);
    for (int I = 0; I < 20; ++I)
        RandomMix(P.Pool);
    // The first update made Output from the zeroed pool alone; this one makes it from the stirred
    // pool.
    RandomUpdatePool(P);
}

void RandomBytes(uint8_t* Data, uint32_t Len, TRandomPool& P) {
    while (Len > 0) {
        // ReadPos is below 260 here, so N is at least 1. From 250, a request for 20 takes 10
        // bytes, renews the output, then takes 10 more.
        const uint32_t N = std::min(Len, RandomPoolSize - P.ReadPos);
        std::memcpy(Data, P.Output + P.ReadPos, N);
        Data += N;
        Len -= N;
        P.ReadPos += N;
        if (P.ReadPos >= RandomPoolSize) {
            RandomUpdatePool(P);
            P.ReadPos = 0;
        }
    }
}

void RandomEnd(TRandomPool& P) {
    explicit_bzero(&P, sizeof P);
}
