// The byte masks that let a 128-bit AES round instruction run one round of
// Rijndael with a 256-bit block.
//
// The 32-byte state is held as two 16-byte halves: A = columns 0-3 (bytes
// 0-15), B = columns 4-7 (bytes 16-31); byte 4c + r of a half is row r of
// its column c. Rijndael-256 moves row r left by 0, 1, 3, 4 columns
// (right by as many when inverting), across both halves; the instruction
// moves row r left (right) by r columns within its half. So before each
// round:
//   1. blend: at the byte positions in kBlend..., A and B trade bytes, so
//      each half holds every byte its own round needs;
//   2. shuffle: within each half, move those bytes so that the
//      instruction's own row shift puts them in place.
// Both halves use the same blend positions and the same shuffle. The masks
// are derived here from the row offsets rather than written out, and
// tests/cipher checks that blend, shuffle and the instruction's row shift
// together equal the 256-bit row shift.
#pragma once

#include <array>
#include <cstdint>

namespace zelmar::cipher::wide {

inline constexpr int kRowOffsets[4] = {0, 1, 3, 4};

// The column (0-7) of the whole state whose byte in row r the half `half`
// (0 = A, 1 = B) must hold at column c of its input so that, after the
// instruction moves row r by r within the half, the 256-bit row shift is
// done. Forward: input[r][c] lands in column c - r, which must hold source
// column c - r + offset. Inverse: it lands in c + r, which must hold
// c + r - offset.
constexpr int SourceColumn(bool inverse, int half, int c, int r) {
  const int landing = inverse ? (c + r) % 4 : (c + 4 - r) % 4;
  const int shifted =
      inverse ? landing + 4 * half - kRowOffsets[r] : landing + 4 * half + kRowOffsets[r];
  return (shifted % 8 + 8) % 8;
}

// 0x80 at the positions where the halves trade bytes (pblendvb's selector
// bit), 0 elsewhere: a byte row r, column c of half A is taken from half B
// exactly when A's round needs B's column c + 4 there.
constexpr std::array<std::uint8_t, 16> BlendMask(bool inverse) {
  std::array<std::uint8_t, 16> mask{};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (SourceColumn(inverse, 0, c, r) >= 4)
        mask[4 * (SourceColumn(inverse, 0, c, r) % 4) + r] = 0x80;
    }
  }
  return mask;
}

// pshufb indices: input byte 4c + r of a blended half comes from its byte
// 4·(source column mod 4) + r, where the blend left that column's byte.
constexpr std::array<std::uint8_t, 16> ShuffleMask(bool inverse) {
  std::array<std::uint8_t, 16> mask{};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      mask[4 * c + r] = static_cast<std::uint8_t>(4 * (SourceColumn(inverse, 0, c, r) % 4) + r);
    }
  }
  return mask;
}

inline constexpr std::array<std::uint8_t, 16> kForwardBlend = BlendMask(false);
inline constexpr std::array<std::uint8_t, 16> kForwardShuffle = ShuffleMask(false);
inline constexpr std::array<std::uint8_t, 16> kInverseBlend = BlendMask(true);
inline constexpr std::array<std::uint8_t, 16> kInverseShuffle = ShuffleMask(true);

}  // namespace zelmar::cipher::wide
