/*
 * Computes the AES, SHA-1, HMAC and PBKDF2 that the file cipher runs on. Key derivation is built
 * on HMAC and HMAC on SHA-1; AES and SHA-1 blocks go to the processor's instructions or to the
 * portable code, as two program-wide choices say at the time of the call. State between calls
 * lives in the caller's contexts: an AES schedule must be set before blocks are enciphered, and an
 * HMAC takes init, key, data and final in that order.
 */
#include "CipherPrimitives.h"

#include "ProcessorInstructions.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

// The hot paths (SHA-1 steps, AES rounds) must stay in registers.
#define CIPHER_INLINE [[gnu::always_inline]] inline

namespace {

constexpr uint32_t Rol(uint32_t X, int N) {
    return (X << N) | (X >> (32 - N));
}
constexpr uint32_t Ror(uint32_t X, int N) {
    return (X >> N) | (X << (32 - N));
}
constexpr uint8_t Rol8(uint8_t X, int N) {
    return uint8_t((X << N) | (X >> (8 - N)));
}

CIPHER_INLINE uint32_t LoadBigEndian(const uint8_t* P) {
    return uint32_t(P[0]) << 24 | uint32_t(P[1]) << 16 | uint32_t(P[2]) << 8 | P[3];
}

CIPHER_INLINE void StoreBigEndian(uint32_t V, uint8_t* P) {
    P[0] = uint8_t(V >> 24);
    P[1] = uint8_t(V >> 16);
    P[2] = uint8_t(V >> 8);
    P[3] = uint8_t(V);
}

// Whether the processor's instructions serve a primitive; tests switch them off
// to check the portable code too.
struct InstructionChoice {
    bool Available;
    bool InUse;
    // Returns false only when the instructions are wanted but missing; the portable code then
    // stays in use. Switching them off succeeds on every processor.
    bool Use(bool Wanted) {
        InUse = Wanted && Available;
        return !Wanted || Available;
    }
};

// Until these are set up at start, they are zero: the portable code serves meanwhile.
InstructionChoice AesChoice{HasAesInstructions(), HasAesInstructions()};
InstructionChoice ShaChoice{HasShaInstructions(), HasShaInstructions()};

// ---- AES ----

constexpr uint8_t XTime(uint8_t X) {
    // Doubles in GF(2^8): a bit shifted out at the top is folded back with 0x1B, so 0x57 gives
    // 0xAE and 0x80 gives 0x1B.
    return uint8_t((X << 1) ^ ((X & 0x80) ? 0x1B : 0));
}

// The FIPS-197 S-box: multiplicative inverse in GF(2^8) followed by the affine map.
// Walks the powers of the generator 3 and, in step, those of its inverse.
struct SBoxTable {
    uint8_t Value[256] = {};
    constexpr SBoxTable() {
        uint8_t P = 1, Q = 1;
        // The powers of 3 run through all 255 non-zero bytes before they return to 1, so the loop
        // fills each entry but the one for zero.
        do {
            P = uint8_t(P ^ XTime(P));
            // These steps divide Q by 3 while P is multiplied by 3, so Q stays the inverse of P.
            // After the first turn P is 3 and Q is 0xF6, and Value[3] becomes 0x7B.
            Q = uint8_t(Q ^ (Q << 1));
            Q = uint8_t(Q ^ (Q << 2));
            Q = uint8_t(Q ^ (Q << 4));
            if (Q & 0x80)
                Q ^= 0x09;
            Value[P] = uint8_t(Q ^ Rol8(Q, 1) ^ Rol8(Q, 2) ^ Rol8(Q, 3) ^ Rol8(Q, 4) ^ 0x63);
        } while (P != 1);
        // Zero has no inverse and is no power of 3; the S-box takes 0 in its place, and the affine
        // map turns that into 0x63.
        Value[0] = 0x63;
    }
};

// Round: S-box output times a MixColumns column, in its four rotations.
// Last: the S-box value in each of the four byte positions (last round, key expansion).
struct AesTables {
    uint32_t Round[4][256] = {};
    uint32_t Last[4][256] = {};
    constexpr AesTables() {
        const SBoxTable SBox;
        for (int X = 0; X < 256; ++X) {
            const uint8_t S = SBox.Value[X];
            const uint8_t S2 = XTime(S);
            const uint8_t S3 = uint8_t(S2 ^ S);
            // For X = 0 the S-box gives 0x63, doubled 0xC6 and tripled 0xA5, so Round[0][0] is
            // 0xC66363A5 and Round[1][0] is 0xA5C66363.
            const uint32_t Column = uint32_t(S2) << 24 | uint32_t(S) << 16 | uint32_t(S) << 8 | S3;
            for (int R = 0; R < 4; ++R) {
                // Rotation 0 is set apart because Ror would then shift left by 32, which is
                // undefined for a 32-bit value.
                Round[R][X] = R ? Ror(Column, 8 * R) : Column;
                Last[R][X] = uint32_t(S) << (24 - 8 * R);
            }
        }
    }
};

// Built at compile time, so the portable code can use it even while other globals are still being
// initialised.
constexpr AesTables Tables;

CIPHER_INLINE uint32_t SubWord(uint32_t W) {
    return Tables.Last[0][W >> 24] ^ Tables.Last[1][(W >> 16) & 0xFF] ^
           Tables.Last[2][(W >> 8) & 0xFF] ^ Tables.Last[3][W & 0xFF];
}

// One column of a round: byte I of the column is taken from state word (Col + I) mod 4
// (ShiftRows folded into the look-ups).
CIPHER_INLINE uint32_t RoundColumn(const uint32_t (&Table)[4][256], const uint32_t* S, int Col) {
    return Table[0][S[Col] >> 24] ^ Table[1][(S[(Col + 1) & 3] >> 16) & 0xFF] ^
           Table[2][(S[(Col + 2) & 3] >> 8) & 0xFF] ^ Table[3][S[(Col + 3) & 3] & 0xFF];
}

CIPHER_INLINE void ApplyRound(const uint32_t (&Table)[4][256], uint32_t* S,
                              const uint32_t* RoundKey) {
    // All four columns are worked out before S changes, because each one reads a byte from every
    // old state word.
    const uint32_t T[4] = {RoundColumn(Table, S, 0), RoundColumn(Table, S, 1),
                           RoundColumn(Table, S, 2), RoundColumn(Table, S, 3)};
    for (int I = 0; I < 4; ++I)
        S[I] = T[I] ^ RoundKey[I];
}

// AesSetEncryptKey sets the flag and the round count together and clears both for a bad key
// length. The block functions then return 0 and leave their output untouched.
bool IsEncryptSchedule(const AesSchedule& Schedule) {
    const uint32_t R = Schedule.Rounds;
    return (Schedule.Flags & 1) && (R == 10 || R == 12 || R == 14);
}

void EncryptPortable(const uint8_t In[16], uint8_t Out[16], const AesSchedule& Schedule) {
    const uint32_t* RoundKey = Schedule.RoundKeys;
    uint32_t S[4];
    for (int I = 0; I < 4; ++I)
        S[I] = LoadBigEndian(In + 4 * I) ^ RoundKey[I];
    for (uint32_t R = 1; R < Schedule.Rounds; ++R)
        ApplyRound(Tables.Round, S, RoundKey += 4);
    // The loop leaves RoundKey at the last middle round, hence the + 4: with a 16-byte key the
    // loop uses words 4 to 39 and this round 40 to 43. The Last table leaves out MixColumns, which
    // AES does not apply in its final round.
    ApplyRound(Tables.Last, S, RoundKey + 4);
    for (int I = 0; I < 4; ++I)
        StoreBigEndian(S[I], Out + 4 * I);
}

void CtrXorPortable(uint8_t* Data, size_t Blocks, uint8_t Counter[16],
                    const AesSchedule& Schedule) {
    uint8_t Stream[16];
    for (; Blocks > 0; --Blocks, Data += 16) {
        // Raises the counter before use, low byte first and with the carry moving up: FF 00
        // becomes 00 01. Only the first eight bytes count. The caller's counter keeps the last
        // value used, so the next call carries on from there; the key stream of stored files
        // depends on this order.
        for (int I = 0; I < 8 && ++Counter[I] == 0; ++I) {
        }
        EncryptPortable(Counter, Stream, Schedule);
        for (int I = 0; I < 16; ++I)
            Data[I] ^= Stream[I];
    }
    explicit_bzero(Stream, sizeof Stream);
}

// ---- SHA-1 ----

struct Choose {
    static constexpr uint32_t K = 0x5A827999;
    // Picks the bit of C where B is 1 and that of D where B is 0, without a branch.
    static uint32_t F(uint32_t B, uint32_t C, uint32_t D) { return D ^ (B & (C ^ D)); }
};
// Steps 20 to 39 and 60 to 79 differ only in their constant.
template <uint32_t Constant> struct Parity {
    static constexpr uint32_t K = Constant;
    static uint32_t F(uint32_t B, uint32_t C, uint32_t D) { return B ^ C ^ D; }
};
struct Majority {
    static constexpr uint32_t K = 0x8F1BBCDC;
    static uint32_t F(uint32_t B, uint32_t C, uint32_t D) { return (B & C) | (D & (B | C)); }
};

template <int Step>
using StepFunction = std::conditional_t<
    (Step < 20), Choose,
    std::conditional_t<(Step < 40), Parity<0x6ED9EBA1>,
                       std::conditional_t<(Step < 60), Majority, Parity<0xCA62C1D6>>>>;

// Message word of step I, from a rolling window of 16 words.
template <int I> CIPHER_INLINE uint32_t MessageWord(uint32_t (&W)[16]) {
    // The offsets reach back 3, 8, 14 and 16 words. Step 16 mixes words 13, 8, 2 and 0 and
    // overwrites word 0, which no later step needs in its old form. Each step changes the window,
    // so the steps must run once each and in order.
    if constexpr (I >= 16)
        W[I & 15] = Rol(W[(I + 13) & 15] ^ W[(I + 8) & 15] ^ W[(I + 2) & 15] ^ W[I & 15], 1);
    return W[I & 15];
}

template <int I>
CIPHER_INLINE void Step(uint32_t A, uint32_t& B, uint32_t C, uint32_t D, uint32_t& E,
                        uint32_t (&W)[16]) {
    using F = StepFunction<I>;
    // Only E and B change. Instead of moving all five variables along, FiveSteps passes them in
    // shifted order, so the new E serves as A in the next step.
    E += Rol(A, 5) + (F::F(B, C, D) + (F::K + MessageWord<I>(W)));
    B = Rol(B, 30);
}

// Five steps bring the working variables back to their starting roles.
template <int First>
CIPHER_INLINE void FiveSteps(uint32_t& A, uint32_t& B, uint32_t& C, uint32_t& D, uint32_t& E,
                             uint32_t (&W)[16]) {
    Step<First>(A, B, C, D, E, W);
    Step<First + 1>(E, A, B, C, D, W);
    Step<First + 2>(D, E, A, B, C, W);
    Step<First + 3>(C, D, E, A, B, W);
    Step<First + 4>(B, C, D, E, A, W);
}

// The comma fold runs groups 0 to 15 from left to right, which starts FiveSteps at steps 0, 5 and
// so on up to 75.
template <size_t... Group>
CIPHER_INLINE void EightySteps(uint32_t& A, uint32_t& B, uint32_t& C, uint32_t& D, uint32_t& E,
                               uint32_t (&W)[16], std::index_sequence<Group...>) {
    (FiveSteps<int(Group) * 5>(A, B, C, D, E, W), ...);
}

void CompressPortable(uint32_t Chain[5], const uint8_t* Block) {
    uint32_t W[16];
    for (int I = 0; I < 16; ++I)
        W[I] = LoadBigEndian(Block + 4 * I);
    uint32_t A = Chain[0], B = Chain[1], C = Chain[2], D = Chain[3], E = Chain[4];
    EightySteps(A, B, C, D, E, W, std::make_index_sequence<16>{});
    Chain[0] += A;
    Chain[1] += B;
    Chain[2] += C;
    Chain[3] += D;
    Chain[4] += E;
    explicit_bzero(W, sizeof W); // the words of a key block are the key
}

void CompressPortableBlocks(uint32_t Chain[5], const uint8_t* Blocks, size_t Count) {
    for (; Count > 0; --Count, Blocks += 64)
        CompressPortable(Chain, Blocks);
}

void CompressBlocks(uint32_t Chain[5], const uint8_t* Blocks, size_t Count) {
    if (ShaChoice.InUse)
        Sha1CompressWithShaInstructions(Chain, Blocks, Count);
    else
        CompressPortableBlocks(Chain, Blocks, Count);
}

// Keeps a 64-bit count in two words. A sum smaller than what was there has wrapped: 0xFFFFFFF0 +
// 0x20 gives 0x10, so one is carried into the high word.
void AddByteCount(Sha1Context& Ctx, uint32_t Len) {
    const uint32_t Low = Ctx.ByteCount[0] + Len;
    if (Low < Ctx.ByteCount[0])
        ++Ctx.ByteCount[1];
    Ctx.ByteCount[0] = Low;
}

// ---- HMAC ----

constexpr uint32_t DataBegun = 0xFFFFFFFF;
constexpr uint32_t HmacBlockSize = 64;

void XorBlock(uint8_t* Block, uint8_t Pad) {
    for (uint32_t I = 0; I < HmacBlockSize; ++I)
        Block[I] ^= Pad;
}

// Pads the key into the inner block and starts the inner hash.
void BeginHmacData(HmacContext& Ctx) {
    // HmacKey has already fed a key of more than 64 bytes to the hash, so its 20-byte digest takes
    // the key's place here.
    if (Ctx.KeyLength > HmacBlockSize) {
        Sha1Final(Ctx.KeyBlock, Ctx.HashState);
        Ctx.KeyLength = 20;
    }
    std::memset(Ctx.KeyBlock + Ctx.KeyLength, 0, HmacBlockSize - Ctx.KeyLength);
    XorBlock(Ctx.KeyBlock, 0x36);
    Sha1Init(Ctx.HashState);
    Sha1Update(Ctx.KeyBlock, HmacBlockSize, Ctx.HashState);
    // From now on KeyLength is a marker and no longer a length: HmacKey refuses more key, and
    // HmacData and HmacFinal do not pad the block a second time.
    Ctx.KeyLength = DataBegun;
}

// ---- PBKDF2 ----

constexpr uint32_t DigestSize = 20;

// Every HMAC of the iterations hashes a 20-byte message from the same two states, after
// the inner and after the outer pad block: one block each, padded alike.
struct IterationState {
    uint32_t Inner[5];
    uint32_t Outer[5];
    uint32_t Chain[5];
    uint8_t Block[64]; // the message in its first 20 bytes, then the padding
};

// All that holds the password or a derived block, wiped in one go.
struct DerivationState {
    HmacContext KeyedWithPassword;
    HmacContext FedWithSalt;
    HmacContext Hmac;
    IterationState Iteration;
    uint8_t T[DigestSize];
};

void StartIterations(const HmacContext& KeyedWithPassword, HmacContext& Scratch,
                     IterationState& S) {
    // Works on a copy, so that the context holding only the password stays as it was.
    Scratch = KeyedWithPassword;
    BeginHmacData(Scratch);
    std::memcpy(S.Inner, Scratch.HashState.Chain, sizeof S.Inner);
    // The block already carries the inner pad; XOR with 0x36 ^ 0x5C cancels that and applies the
    // outer one in a single pass.
    XorBlock(Scratch.KeyBlock, 0x36 ^ 0x5C);
    Sha1Init(Scratch.HashState);
    CompressBlocks(Scratch.HashState.Chain, Scratch.KeyBlock, 1);
    std::memcpy(S.Outer, Scratch.HashState.Chain, sizeof S.Outer);
    std::memset(S.Block, 0, sizeof S.Block);
    S.Block[DigestSize] = 0x80;
    // The hashed length is the 64-byte pad block plus the 20-byte message, (64 + 20) * 8 = 672
    // bits. It is the same for the inner and the outer hash, so one padding serves both.
    StoreBigEndian((HmacBlockSize + DigestSize) * 8, S.Block + 60);
}

// The message in the block becomes its HMAC.
void NextIteration(IterationState& S) {
    // The first pass hashes the message from the inner state and puts the digest in its place; the
    // second hashes that from the outer state. Bytes 20 to 63 are not touched, so the padding
    // holds for the next iteration.
    for (const uint32_t* Start : {S.Inner, S.Outer}) {
        std::memcpy(S.Chain, Start, sizeof S.Chain);
        CompressBlocks(S.Chain, S.Block, 1);
        for (int I = 0; I < 5; ++I)
            StoreBigEndian(S.Chain[I], S.Block + 4 * I);
    }
}

} // namespace

int AesSetEncryptKey(const uint8_t* Key, uint32_t KeyLen, AesSchedule& Schedule) {
    if (KeyLen != 16 && KeyLen != 24 && KeyLen != 32) {
        Schedule.Rounds = 0;
        Schedule.Flags = 0;
        return 0;
    }
    static constexpr uint8_t RoundConstants[10] = {0x01, 0x02, 0x04, 0x08, 0x10,
                                                   0x20, 0x40, 0x80, 0x1B, 0x36};
    // Keys of 4, 6 or 8 words give 10, 12 or 14 rounds and so 44, 52 or 60 round-key words, four
    // for each round and four for the start.
    const uint32_t Nk = KeyLen / 4;
    Schedule.Rounds = Nk + 6;
    Schedule.Flags = 1;
    uint32_t* W = Schedule.RoundKeys;
    for (uint32_t I = 0; I < Nk; ++I)
        W[I] = LoadBigEndian(Key + 4 * I);
    for (uint32_t I = Nk; I < 4 * (Schedule.Rounds + 1); ++I) {
        uint32_t T = W[I - 1];
        if (I % Nk == 0)
            T = SubWord(Rol(T, 8)) ^ uint32_t(RoundConstants[I / Nk - 1]) << 24;
        else if (Nk == 8 && I % Nk == 4)
            T = SubWord(T);
        W[I] = W[I - Nk] ^ T;
    }
    return 1;
}

int AesEncryptBlock(const uint8_t In[16], uint8_t Out[16], const AesSchedule& Schedule) {
    if (!IsEncryptSchedule(Schedule))
        return 0;
    if (AesChoice.InUse)
        AesEncryptWithAesInstructions(In, Out, Schedule.RoundKeys, Schedule.Rounds);
    else
        EncryptPortable(In, Out, Schedule);
    return 1;
}

int AesCtrXorBlocks(uint8_t* Data, size_t Blocks, uint8_t Counter[16],
                    const AesSchedule& Schedule) {
    if (!IsEncryptSchedule(Schedule))
        return 0;
    if (AesChoice.InUse)
        AesCtrXorWithAesInstructions(Data, Blocks, Counter, Schedule.RoundKeys, Schedule.Rounds);
    else
        CtrXorPortable(Data, Blocks, Counter, Schedule);
    return 1;
}

void Sha1Init(Sha1Context& Ctx) {
    Ctx.ByteCount[0] = Ctx.ByteCount[1] = 0;
    Ctx.Chain[0] = 0x67452301;
    Ctx.Chain[1] = 0xEFCDAB89;
    Ctx.Chain[2] = 0x98BADCFE;
    Ctx.Chain[3] = 0x10325476;
    Ctx.Chain[4] = 0xC3D2E1F0;
}

void Sha1Compress(Sha1Context& Ctx) {
    CompressBlocks(Ctx.Chain, Ctx.Block, 1);
}

void Sha1Update(const uint8_t* Data, uint32_t Len, Sha1Context& Ctx) {
    // The low six bits of the count tell how many bytes wait in Block, so they must be read before
    // the count grows. With 50 waiting and 100 new ones, 14 complete the block, 64 are hashed
    // straight from Data and 22 stay behind.
    uint32_t Used = Ctx.ByteCount[0] & 63;
    AddByteCount(Ctx, Len);
    if (Used) {
        const uint32_t N = std::min(64 - Used, Len);
        std::memcpy(Ctx.Block + Used, Data, N);
        Data += N;
        Len -= N;
        if (Used + N < 64)
            return;
        Sha1Compress(Ctx);
    }
    CompressBlocks(Ctx.Chain, Data, Len / 64);
    Data += Len & ~63u;
    Len &= 63;
    if (Len)
        std::memcpy(Ctx.Block, Data, Len);
}

void Sha1Final(uint8_t Digest[20], Sha1Context& Ctx) {
    uint32_t Used = Ctx.ByteCount[0] & 63;
    Ctx.Block[Used++] = 0x80;
    // The bit length needs the last eight bytes. A tail of 55 bytes plus the 0x80 mark just fits
    // in one block; with 56 the padding spills into a second.
    if (Used > 56) {
        std::memset(Ctx.Block + Used, 0, 64 - Used);
        Sha1Compress(Ctx);
        Used = 0;
    }
    std::memset(Ctx.Block + Used, 0, 56 - Used);
    // Turning bytes into bits shifts by 3, and the top three bits of the low word move into the
    // high one.
    const uint32_t BitsHigh = Ctx.ByteCount[1] << 3 | Ctx.ByteCount[0] >> 29;
    StoreBigEndian(BitsHigh, Ctx.Block + 56);
    StoreBigEndian(Ctx.ByteCount[0] << 3, Ctx.Block + 60);
    Sha1Compress(Ctx);
    for (int I = 0; I < 5; ++I)
        StoreBigEndian(Ctx.Chain[I], Digest + 4 * I);
}

void HmacInit(HmacContext& Ctx) {
    std::memset(&Ctx, 0, sizeof Ctx);
}

// Takes the key in one or more pieces. Up to 64 bytes gather in KeyBlock; beyond that the key goes
// through the hash. Two pieces of 40 bytes leave the first in the block, then the second call
// hashes both in turn. Returns -1 once data has begun or when the total would reach the marker
// value.
int HmacKey(const uint8_t* Key, uint32_t Len, HmacContext& Ctx) {
    if (Ctx.KeyLength == DataBegun || uint64_t(Ctx.KeyLength) + Len >= DataBegun)
        return -1;
    if (Ctx.KeyLength + Len > HmacBlockSize) {
        if (Ctx.KeyLength <= HmacBlockSize) {
            Sha1Init(Ctx.HashState);
            Sha1Update(Ctx.KeyBlock, Ctx.KeyLength, Ctx.HashState);
        }
        Sha1Update(Key, Len, Ctx.HashState);
    } else if (Len) {
        std::memcpy(Ctx.KeyBlock + Ctx.KeyLength, Key, Len);
    }
    Ctx.KeyLength += Len;
    return 0;
}

void HmacData(const uint8_t* Data, uint32_t Len, HmacContext& Ctx) {
    // The first call, even one with no data, closes the key.
    if (Ctx.KeyLength != DataBegun)
        BeginHmacData(Ctx);
    if (Len)
        Sha1Update(Data, Len, Ctx.HashState);
}

void HmacFinal(uint8_t* Mac, uint32_t MacLen, HmacContext& Ctx) {
    if (Ctx.KeyLength != DataBegun)
        BeginHmacData(Ctx);
    uint8_t Digest[20];
    Sha1Final(Digest, Ctx.HashState);
    // KeyBlock holds the outer pad afterwards, so the context needs HmacInit and HmacKey before it
    // can serve another message.
    XorBlock(Ctx.KeyBlock, 0x36 ^ 0x5C);
    Sha1Init(Ctx.HashState);
    Sha1Update(Ctx.KeyBlock, HmacBlockSize, Ctx.HashState);
    Sha1Update(Digest, sizeof Digest, Ctx.HashState);
    Sha1Final(Digest, Ctx.HashState);
    // Writes at most 20 bytes, whatever MacLen says; a shorter MacLen keeps the front of the
    // digest.
    std::memcpy(Mac, Digest, std::min<uint32_t>(MacLen, sizeof Digest));
    explicit_bzero(Digest, sizeof Digest);
}

void DeriveKey(const uint8_t* Pwd, uint32_t PwdLen, const uint8_t* Salt, uint32_t SaltLen,
               uint32_t Iterations, uint8_t* Key, uint32_t KeyLen) {
    DerivationState S;
    HmacInit(S.KeyedWithPassword);
    HmacKey(Pwd, PwdLen, S.KeyedWithPassword);
    // The salt is hashed once and the state copied for each block, so that only the block's number
    // remains to be added.
    S.FedWithSalt = S.KeyedWithPassword;
    HmacData(Salt, SaltLen, S.FedWithSalt);
    StartIterations(S.KeyedWithPassword, S.Hmac, S.Iteration);
    // Each turn yields 20 bytes: a KeyLen of 66 takes four turns, the last giving 6. Block numbers
    // start at 1, as PBKDF2 requires.
    for (uint32_t Index = 1, Done = 0; Done < KeyLen; ++Index) {
        uint8_t Counter[4];
        StoreBigEndian(Index, Counter);
        S.Hmac = S.FedWithSalt;
        HmacData(Counter, sizeof Counter, S.Hmac);
        // Only the first 20 bytes of the block are written, so the padding set by StartIterations
        // stays in place behind them.
        HmacFinal(S.Iteration.Block, DigestSize, S.Hmac);
        std::memcpy(S.T, S.Iteration.Block, DigestSize);
        // Starts at 1 because the HMAC just taken is the first iteration; 1000 iterations mean 999
        // turns here.
        for (uint32_t Round = 1; Round < Iterations; ++Round) {
            NextIteration(S.Iteration);
            for (uint32_t I = 0; I < DigestSize; ++I)
                S.T[I] ^= S.Iteration.Block[I];
        }
        const uint32_t N = std::min(DigestSize, KeyLen - Done);
        std::memcpy(Key + Done, S.T, N);
        Done += N;
    }
    explicit_bzero(&S, sizeof S);
}

bool AesUseAesInstructions(bool Use) {
    return AesChoice.Use(Use);
}

// Reaches HMAC and key derivation as well, since their hashing also goes through CompressBlocks.
bool Sha1UseShaInstructions(bool Use) {
    return ShaChoice.Use(Use);
}
