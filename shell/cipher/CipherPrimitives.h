// AES (encipher direction), SHA-1, incremental HMAC-SHA1 and PBKDF2-HMAC-SHA1.
#pragma once

#include <cstddef>
#include <cstdint>

// Expanded AES encryption key.
struct AesSchedule {
    uint32_t RoundKeys[64];
    uint32_t Rounds; // 10, 12 or 14; 0 when the key length was refused
    uint32_t Flags;  // bit 0: made for encryption
};

// Returns 1; 0 (and Rounds 0) for a key length other than 16, 24 or 32.
int AesSetEncryptKey(const uint8_t* Key, uint32_t KeyLen, AesSchedule& Schedule);
// Returns 1; 0 with Out untouched when Schedule is not an encryption schedule.
int AesEncryptBlock(const uint8_t In[16], uint8_t Out[16], const AesSchedule& Schedule);
// Counter mode over whole blocks: for each 16-byte block of Data in turn, bytes 0 to 7 of
// Counter (a little-endian 64-bit number; a carry out of byte 7 is dropped, bytes 8 to 15
// stay) are incremented, the counter block enciphered and XORed into the data block.
// Counter ends at the last value used. Returns 0 with nothing changed for a schedule
// not made for encryption.
int AesCtrXorBlocks(uint8_t* Data, size_t Blocks, uint8_t Counter[16], const AesSchedule& Schedule);

struct Sha1Context {
    uint32_t ByteCount[2]; // low word first
    uint32_t Chain[5];
    uint8_t Block[64];
};

void Sha1Init(Sha1Context& Ctx);
void Sha1Update(const uint8_t* Data, uint32_t Len, Sha1Context& Ctx);
void Sha1Final(uint8_t Digest[20], Sha1Context& Ctx);
// Compresses Block into Chain; ByteCount is neither read nor changed.
void Sha1Compress(Sha1Context& Ctx);

// The processor's AES and SHA instructions serve when present; tests switch them off to
// check the portable code too. False when asked for instructions that are absent.
bool AesUseAesInstructions(bool Use);
bool Sha1UseShaInstructions(bool Use);

struct HmacContext {
    uint8_t KeyBlock[64];
    Sha1Context HashState;
    uint32_t KeyLength; // all bits set once data has begun
};

void HmacInit(HmacContext& Ctx);
// 0, or -1 without effect once data has begun.
int HmacKey(const uint8_t* Key, uint32_t Len, HmacContext& Ctx);
void HmacData(const uint8_t* Data, uint32_t Len, HmacContext& Ctx);
// MacLen 1 to 20: the first MacLen bytes of the tag.
void HmacFinal(uint8_t* Mac, uint32_t MacLen, HmacContext& Ctx);

// PBKDF2 with HMAC-SHA1; what it holds of the password and the blocks is wiped before it returns.
void DeriveKey(const uint8_t* Pwd, uint32_t PwdLen, const uint8_t* Salt, uint32_t SaltLen,
               uint32_t Iterations, uint8_t* Key, uint32_t KeyLen);
