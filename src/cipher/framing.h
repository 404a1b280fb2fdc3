// The framing of a byte message into 32-byte cipher blocks.
//
// Key: the first 32 bytes of the password, zero bytes where it is shorter
// (an empty password is the all-zero key). No hashing, salt or stretching.
// Cipher: Rijndael with Nb = 8, Nk = 8, 14 rounds (AES_Class).
//
// Framed plaintext of a message of n bytes, E = n + 4 rounded up to a
// multiple of 32:
//
//   offset 0        4                 4 + n              E
//          +--------+-----------------+------------------+
//          | n      | message bytes   | zero bytes       |
//          | int32  | (n bytes)       | (0 ... 31 bytes) |
//          | LE     |                 |                  |
//          +--------+-----------------+------------------+
//          |<-------- block 0 -------->|<- block 1 ->| ... |<- block E/32-1 ->|
//
// Ciphertext: E bytes; block i (bytes 32i ... 32i + 31) is the encryption
// of framed block i by itself (electronic codebook: no IV, no chaining, no
// tag; equal plaintext blocks give equal ciphertext blocks).
//
// Decryption reads n from the first decrypted block and accepts it only
// when 1 <= n <= E - 4; the padding bytes are not checked.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zelmar::cipher {

inline constexpr std::size_t kFrameBlockBytes = 32;
inline constexpr std::size_t kFrameKeyBytes = 32;
inline constexpr std::size_t kFrameLengthBytes = 4;
inline constexpr int kFrameBlockWords = 8;
inline constexpr int kFrameKeyWords = 8;

// The largest message the 32-bit signed length field (and a 32-bit signed
// framed length) can carry: 2^31 - 36 bytes.
inline constexpr std::size_t kMaxFramedMessage = 0x7FFFFFFF - kFrameLengthBytes - 31;

// The key of `password`: its first kFrameKeyBytes bytes, zero bytes where it
// is shorter. The one place the password becomes a key, for the writer and
// the line reader alike.
inline std::array<std::uint8_t, kFrameKeyBytes> FramingKey(std::span<const std::uint8_t> password) {
  std::array<std::uint8_t, kFrameKeyBytes> key{};
  std::copy_n(password.begin(), std::min(password.size(), key.size()), key.begin());
  return key;
}

// E for a message of n bytes: n + 4 rounded up to a multiple of 32.
// Precondition: n <= kMaxFramedMessage.
constexpr std::size_t FramedLength(std::size_t n) {
  const std::size_t e = n + kFrameLengthBytes;
  return (e + kFrameBlockBytes - 1) / kFrameBlockBytes * kFrameBlockBytes;
}

}  // namespace zelmar::cipher
