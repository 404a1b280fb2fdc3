// Arithmetic of the Rijndael cipher.
//
// Bytes are elements of GF(2^8) with the reduction polynomial
// x^8 + x^4 + x^3 + x + 1. A 32-bit word is four bytes packed little-endian:
// byte 0 in bits 0-7, byte 1 in bits 8-15, byte 2 in bits 16-23, byte 3 in
// bits 24-31. A word is one column of the cipher state; its low byte is row 0.
//
// Everything here is constexpr and pure: the round tables are built from it
// at compile time (rijndael_tables.h).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zelmar::cipher {

// a·2 in GF(2^8): shift left, reduce by 0x1B when bit 7 falls out.
constexpr std::uint8_t Xtime(std::uint8_t a) {
  return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) != 0 ? 0x1B : 0));
}

// The word of the bytes b0 (low) ... b3 (high).
constexpr std::uint32_t Pack(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  return std::uint32_t{b0} | std::uint32_t{b1} << 8 | std::uint32_t{b2} << 16 |
         std::uint32_t{b3} << 24;
}

// The word of bytes b[k] ... b[k+3]. Precondition: k + 4 <= b.size().
constexpr std::uint32_t PackFrom(std::span<const std::uint8_t> b, std::size_t k) {
  return Pack(b[k], b[k + 1], b[k + 2], b[k + 3]);
}

// Writes the bytes of w into b[k] ... b[k+3], low byte first.
// Precondition: k + 4 <= b.size().
constexpr void UnpackFrom(std::uint32_t w, std::span<std::uint8_t> b, std::size_t k) {
  b[k] = static_cast<std::uint8_t>(w);
  b[k + 1] = static_cast<std::uint8_t>(w >> 8);
  b[k + 2] = static_cast<std::uint8_t>(w >> 16);
  b[k + 3] = static_cast<std::uint8_t>(w >> 24);
}

// The four bytes of w, low byte first.
constexpr std::array<std::uint8_t, 4> Unpack(std::uint32_t w) {
  std::array<std::uint8_t, 4> b{};
  UnpackFrom(w, b, 0);
  return b;
}

// Byte i of w (i = 0 is the low byte).
constexpr std::uint8_t ByteOf(std::uint32_t w, int i) {
  return static_cast<std::uint8_t>(w >> (8 * i));
}

// Powers and logarithms of the generator 3 of GF(2^8)*.
struct GaloisTables {
  // PowerTable[i] = 3^i; PowerTable[0] = PowerTable[255] = 1.
  std::array<std::uint8_t, 256> PowerTable{};
  // LogTable[PowerTable[i]] = i for i = 1 ... 255, so LogTable[1] = 255;
  // LogTable[0] = 0 is never consulted (Bmul answers 0 for a zero operand).
  std::array<std::uint8_t, 256> LogTable{};
};

constexpr GaloisTables BuildGaloisTables() {
  GaloisTables t;
  t.PowerTable[0] = 1;
  // 3^i = 3^(i-1)·(x + 1) = 3^(i-1) XOR Xtime(3^(i-1)).
  for (int i = 1; i < 256; ++i) {
    const std::uint8_t p = t.PowerTable[i - 1];
    t.PowerTable[i] = static_cast<std::uint8_t>(p ^ Xtime(p));
    t.LogTable[t.PowerTable[i]] = static_cast<std::uint8_t>(i);
  }
  return t;
}

inline constexpr GaloisTables kGalois = BuildGaloisTables();

// x·y in GF(2^8): 0 when either is 0, else 3^((log x + log y) mod 255).
constexpr std::uint8_t Bmul(std::uint8_t x, std::uint8_t y) {
  if (x == 0 || y == 0) return 0;
  return kGalois.PowerTable[(kGalois.LogTable[x] + kGalois.LogTable[y]) % 255];
}

// XOR over i = 0..3 of Bmul(byte i of x, byte i of y).
constexpr std::uint8_t Product(std::uint32_t x, std::uint32_t y) {
  return static_cast<std::uint8_t>(
      Bmul(ByteOf(x, 0), ByteOf(y, 0)) ^ Bmul(ByteOf(x, 1), ByteOf(y, 1)) ^
      Bmul(ByteOf(x, 2), ByteOf(y, 2)) ^ Bmul(ByteOf(x, 3), ByteOf(y, 3)));
}

// One S-box entry for x = 1 ... 255: the multiplicative inverse
// y = 3^(255 - log x), then the affine map
// y XOR rotl8(y,1) XOR rotl8(y,2) XOR rotl8(y,3) XOR rotl8(y,4) XOR 0x63.
// The S-box entry of 0 (0x63) is set by the table builder, not here.
constexpr std::uint8_t ByteSub(std::uint8_t x) {
  std::uint8_t y = kGalois.PowerTable[255 - kGalois.LogTable[x]];
  std::uint8_t z = y;
  for (int i = 0; i < 4; ++i) {
    z = std::rotl(z, 1);
    y = static_cast<std::uint8_t>(y ^ z);
  }
  return static_cast<std::uint8_t>(y ^ 0x63);
}

// The multipliers of InvMixColumns, as bytes 0..3 of the word 0x0E090D0B.
inline constexpr std::array<std::uint8_t, 4> kInvMixCoefficients = {0x0B, 0x0D, 0x09, 0x0E};

// InvMixColumns of one column word, from its definition: with
// m = Pack(kInvMixCoefficients), result byte 3 = Product(m, x), then m is
// rotated left by 24 for byte 2, again for byte 1 and again for byte 0.
// The key schedule uses the table form InvMixCol (rijndael_tables.h),
// which gives the same words.
constexpr std::uint32_t InvMixColByProduct(std::uint32_t x) {
  std::uint32_t m = Pack(kInvMixCoefficients[0], kInvMixCoefficients[1], kInvMixCoefficients[2],
                         kInvMixCoefficients[3]);
  std::array<std::uint8_t, 4> b{};
  for (int i = 3; i >= 0; --i) {
    b[i] = Product(m, x);
    m = std::rotl(m, 24);
  }
  return Pack(b[0], b[1], b[2], b[3]);
}

}  // namespace zelmar::cipher
