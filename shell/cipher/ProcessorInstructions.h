// The AES and SHA instructions of x86 processors, for the processors that have them.
// The build sets no instruction-set flags: each routine enables what it uses itself.
#pragma once

#include <cstddef>
#include <cstdint>

bool HasAesInstructions();
bool HasShaInstructions();

// Round keys as the table code keeps them: 4 × (Rounds + 1) words, most significant byte first.
void AesEncryptWithAesInstructions(const uint8_t In[16], uint8_t Out[16], const uint32_t* RoundKeys,
                                   uint32_t Rounds);
// Counter mode over whole blocks, as AesCtrXorBlocks describes.
void AesCtrXorWithAesInstructions(uint8_t* Data, size_t Blocks, uint8_t Counter[16],
                                  const uint32_t* RoundKeys, uint32_t Rounds);

// Compresses Count consecutive 64-byte blocks into Chain.
void Sha1CompressWithShaInstructions(uint32_t Chain[5], const uint8_t* Blocks, size_t Count);
