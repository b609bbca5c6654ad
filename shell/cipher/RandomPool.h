// Salt generator: a pool stirred with the SHA-1 compression function and fed
// from the monotonic clock.
#pragma once

#include <cstdint>

// Fills at least 1 and at most Len bytes of Buffer; returns how many.
using TEntropySource = uint32_t (*)(uint8_t* Buffer, uint32_t Len);

constexpr uint32_t RandomPoolSize = 260; // 13 SHA-1 digests, covering 256 bytes

struct TRandomPool {
    uint8_t Pool[RandomPoolSize];
    uint8_t Output[RandomPoolSize];
    uint32_t ReadPos;
    TEntropySource Entropy;
};

// The counter reading; false when the clock cannot be read.
using TCounterQuery = bool (*)(uint64_t& Value);

// The raw monotonic clock, falling back to its millisecond reading when
// Query fails; little-endian, at most 8 bytes.
uint32_t GetEntropyFrom(TCounterQuery Query, uint8_t* Buffer, uint32_t Len);
uint32_t GetEntropy(uint8_t* Buffer, uint32_t Len);

void RandomInit(TEntropySource Entropy, TRandomPool& P);
void RandomBytes(uint8_t* Data, uint32_t Len, TRandomPool& P);
void RandomEnd(TRandomPool& P);
void RandomUpdatePool(TRandomPool& P);
void RandomMix(uint8_t Buf[RandomPoolSize]);
