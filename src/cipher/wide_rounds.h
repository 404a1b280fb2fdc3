// Rijndael with 32-byte blocks and 32-byte keys (14 rounds) on the
// processor's AES instructions; see wide_round_masks.h for how a 256-bit
// round maps onto the 128-bit round instruction.
//
// Each function runs all rounds over `blocks` whole blocks from in to out
// (the same place, or not overlapping at all), several blocks at a time so
// that the instructions' latency is hidden. keys holds the 120 round-key
// words: AES_Class::EncryptionKeys() for encryption, DecryptionKeys() (the
// equivalent inverse cipher's keys) for decryption. The bytes are those of
// the portable rounds.
//
// Preconditions: the processor runs the path (CipherPathAvailable). The
// instruction code sits in files of its own, compiled for those
// instructions only; the rest of the program stays portable.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zelmar::cipher::wide {

inline constexpr int kRounds = 14;
inline constexpr std::size_t kBlockBytes = 32;

void EncryptAesNi(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out,
                  std::size_t blocks);
void DecryptAesNi(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out,
                  std::size_t blocks);

// The key schedule of a 32-byte key for 32-byte blocks: the 120 words of
// AES_Class::EncryptionKeys() into encryption_keys and of DecryptionKeys()
// into decryption_keys, from the key generation and InvMixColumns
// instructions. Needs AES-NI (both instruction paths have it).
void ExpandKeyAesNi(const std::uint8_t* key, std::uint32_t* encryption_keys,
                    std::uint32_t* decryption_keys);

void EncryptVaes512(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out,
                    std::size_t blocks);
void DecryptVaes512(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out,
                    std::size_t blocks);

}  // namespace zelmar::cipher::wide
