#include "ProcessorInstructions.h"

#include <cpuid.h>
#include <cstring>
#include <immintrin.h>
#include <utility>

// The hot loops must stay in registers.
#define CIPHER_INLINE [[gnu::always_inline]] inline
#define AES_TARGET [[gnu::target("aes,ssse3")]]
#define SHA_TARGET [[gnu::target("sha,sse4.1")]]

namespace {

bool HasFeatures(unsigned Leaf1Ecx, unsigned Leaf7Ebx) {
    unsigned A, B, C, D;
    if (!__get_cpuid(1, &A, &B, &C, &D) || (C & Leaf1Ecx) != Leaf1Ecx)
        return false;
    return !Leaf7Ebx || (__get_cpuid_count(7, 0, &A, &B, &C, &D) && (B & Leaf7Ebx) == Leaf7Ebx);
}

// ---- AES ----

// Blocks in flight at once: enough to hide the latency of the round instruction.
constexpr size_t AesLanes = 8;
constexpr uint32_t MaxRounds = 14;

struct AesRoundKeys {
    __m128i Key[MaxRounds + 1];
    uint32_t Rounds;
};

// The table code keeps each word most significant byte first; the instructions take bytes.
AES_TARGET void LoadRoundKeys(const uint32_t* Words, uint32_t Rounds, AesRoundKeys& Keys) {
    const __m128i WordOrder = _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
    Keys.Rounds = Rounds;
    for (uint32_t R = 0; R <= Rounds; ++R)
        Keys.Key[R] = _mm_shuffle_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(Words + 4 * R)), WordOrder);
}

// Each round over all blocks, so that the blocks stay in registers.
#define EACH_BLOCK _Pragma("GCC unroll 8") for (size_t I = 0; I < N; ++I)

template <size_t N> AES_TARGET CIPHER_INLINE void Encipher(__m128i (&B)[N], const AesRoundKeys& K) {
    EACH_BLOCK B[I] = _mm_xor_si128(B[I], K.Key[0]);
    for (uint32_t R = 1; R < K.Rounds; ++R)
        EACH_BLOCK B[I] = _mm_aesenc_si128(B[I], K.Key[R]);
    EACH_BLOCK B[I] = _mm_aesenclast_si128(B[I], K.Key[K.Rounds]);
}

// Bytes 0 to 7 of the counter block are a little-endian 64-bit number: one 64-bit lane,
// so a lane addition increments it, drops the carry out of byte 7 and leaves bytes 8 to 15.
template <size_t N>
AES_TARGET CIPHER_INLINE void CtrXorGroup(uint8_t* Data, __m128i& Counter, const AesRoundKeys& K) {
    const __m128i One = _mm_set_epi64x(0, 1);
    __m128i B[N];
    EACH_BLOCK B[I] = Counter = _mm_add_epi64(Counter, One);
    Encipher(B, K);
    EACH_BLOCK {
        auto* Block = reinterpret_cast<__m128i*>(Data + 16 * I);
        _mm_storeu_si128(Block, _mm_xor_si128(_mm_loadu_si128(Block), B[I]));
    }
}

// A run leaves round keys in its frame, in the copies the compiler spills wherever it
// likes (at -O3 it copies the whole schedule) and in the vector registers. So the caller
// wipes them once the run has returned, in assembly that no optimisation can drop: the
// stack below its stack pointer, as deep as a run can reach, and every vector register.
// A function that calls keeps nothing of its own below its stack pointer.
// Well above the deepest run at any level (about 1.2 KB at -O0).
constexpr int RunStackBytes = 4096;
static_assert(RunStackBytes % 8 == 0);

CIPHER_INLINE void WipeRunStackAndVectorRegisters() {
    asm volatile("lea -%c[Bytes](%%rsp), %%rdi\n\t"
                 "mov %[Words], %%ecx\n\t"
                 "xor %%eax, %%eax\n\t"
                 "rep stosq\n\t"
                 "pxor %%xmm0, %%xmm0\n\t"
                 "pxor %%xmm1, %%xmm1\n\t"
                 "pxor %%xmm2, %%xmm2\n\t"
                 "pxor %%xmm3, %%xmm3\n\t"
                 "pxor %%xmm4, %%xmm4\n\t"
                 "pxor %%xmm5, %%xmm5\n\t"
                 "pxor %%xmm6, %%xmm6\n\t"
                 "pxor %%xmm7, %%xmm7\n\t"
                 "pxor %%xmm8, %%xmm8\n\t"
                 "pxor %%xmm9, %%xmm9\n\t"
                 "pxor %%xmm10, %%xmm10\n\t"
                 "pxor %%xmm11, %%xmm11\n\t"
                 "pxor %%xmm12, %%xmm12\n\t"
                 "pxor %%xmm13, %%xmm13\n\t"
                 "pxor %%xmm14, %%xmm14\n\t"
                 "pxor %%xmm15, %%xmm15"
                 :
                 : [Bytes] "i"(RunStackBytes), [Words] "i"(RunStackBytes / 8)
                 : "rax", "rcx", "rdi", "cc", "memory", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4",
                   "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13",
                   "xmm14", "xmm15");
}

// Each run wipes the schedule's own copy: under the sanitizers it may live off the stack.
[[gnu::noinline]] AES_TARGET void EncryptRun(const uint8_t In[16], uint8_t Out[16],
                                             const uint32_t* RoundKeys, uint32_t Rounds) {
    AesRoundKeys Keys;
    LoadRoundKeys(RoundKeys, Rounds, Keys);
    __m128i B[1] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(In))};
    Encipher(B, Keys);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), B[0]);
    explicit_bzero(&Keys, sizeof Keys);
}

[[gnu::noinline]] AES_TARGET void CtrXorRun(uint8_t* Data, size_t Blocks, uint8_t Counter[16],
                                            const uint32_t* RoundKeys, uint32_t Rounds) {
    AesRoundKeys Keys;
    LoadRoundKeys(RoundKeys, Rounds, Keys);
    __m128i Current = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Counter));
    for (; Blocks >= AesLanes; Blocks -= AesLanes, Data += 16 * AesLanes)
        CtrXorGroup<AesLanes>(Data, Current, Keys);
    for (; Blocks > 0; --Blocks, Data += 16)
        CtrXorGroup<1>(Data, Current, Keys);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Counter), Current);
    explicit_bzero(&Keys, sizeof Keys);
}

// ---- SHA-1 ----

// Four steps per instruction; group G covers steps 4G to 4G+3 and prepares the words ahead.
template <int G>
SHA_TARGET CIPHER_INLINE void ShaGroup(__m128i& Abcd, __m128i (&E)[2], __m128i (&Msg)[4]) {
    __m128i& Words = Msg[G % 4];
    if constexpr (G == 0)
        E[0] = _mm_add_epi32(E[0], Words);
    else
        E[G % 2] = _mm_sha1nexte_epu32(E[G % 2], Words);
    E[(G + 1) % 2] = Abcd;
    if constexpr (G >= 3 && G <= 18)
        Msg[(G + 1) % 4] = _mm_sha1msg2_epu32(Msg[(G + 1) % 4], Words);
    Abcd = _mm_sha1rnds4_epu32(Abcd, E[G % 2], G / 5);
    if constexpr (G >= 1 && G <= 16)
        Msg[(G + 3) % 4] = _mm_sha1msg1_epu32(Msg[(G + 3) % 4], Words);
    if constexpr (G >= 2 && G <= 17)
        Msg[(G + 2) % 4] = _mm_xor_si128(Msg[(G + 2) % 4], Words);
}

template <size_t... G>
SHA_TARGET CIPHER_INLINE void ShaGroups(__m128i& Abcd, __m128i (&E)[2], __m128i (&Msg)[4],
                                        std::index_sequence<G...>) {
    (ShaGroup<int(G)>(Abcd, E, Msg), ...);
}

} // namespace

bool HasAesInstructions() {
    return HasFeatures(bit_AES | bit_SSSE3, 0);
}

bool HasShaInstructions() {
    return HasFeatures(bit_SSE4_1 | bit_SSSE3, bit_SHA);
}

void AesEncryptWithAesInstructions(const uint8_t In[16], uint8_t Out[16], const uint32_t* RoundKeys,
                                   uint32_t Rounds) {
    EncryptRun(In, Out, RoundKeys, Rounds);
    WipeRunStackAndVectorRegisters();
}

void AesCtrXorWithAesInstructions(uint8_t* Data, size_t Blocks, uint8_t Counter[16],
                                  const uint32_t* RoundKeys, uint32_t Rounds) {
    CtrXorRun(Data, Blocks, Counter, RoundKeys, Rounds);
    WipeRunStackAndVectorRegisters();
}

SHA_TARGET void Sha1CompressWithShaInstructions(uint32_t Chain[5], const uint8_t* Blocks,
                                                size_t Count) {
    const __m128i ByteOrder = _mm_set_epi64x(0x0001020304050607LL, 0x08090A0B0C0D0E0FLL);
    __m128i Abcd =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Chain)), 0x1B);
    __m128i E0 = _mm_set_epi32(int(Chain[4]), 0, 0, 0);
    for (; Count > 0; --Count, Blocks += 64) {
        const __m128i AbcdBefore = Abcd, EBefore = E0;
        __m128i E[2] = {E0, _mm_setzero_si128()};
        __m128i Msg[4];
        for (int I = 0; I < 4; ++I)
            Msg[I] = _mm_shuffle_epi8(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(Blocks + 16 * I)), ByteOrder);
        ShaGroups(Abcd, E, Msg, std::make_index_sequence<20>{});
        E0 = _mm_sha1nexte_epu32(E[0], EBefore);
        Abcd = _mm_add_epi32(Abcd, AbcdBefore);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Chain), _mm_shuffle_epi32(Abcd, 0x1B));
    Chain[4] = uint32_t(_mm_extract_epi32(E0, 3));
}
