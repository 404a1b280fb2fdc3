// The key-independent tables of the Rijndael cipher, built once at compile
// time and shared by every AES_Class instance (read-only, so any number of
// instances may use them at once).
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "cipher/rijndael_math.h"

namespace zelmar::cipher {

struct RijndaelTables {
  // ForwardSBox[0] = 0x63, ForwardSBox[i] = ByteSub(i) for i = 1 ... 255.
  std::array<std::uint8_t, 256> ForwardSBox{};
  // InverseSBox[ForwardSBox[i]] = i.
  std::array<std::uint8_t, 256> InverseSBox{};
  // With s = ForwardSBox[i]: Pack(Xtime(s), s, s, s XOR Xtime(s)), that is
  // the MixColumns image of the column (s, 0, 0, 0).
  std::array<std::uint32_t, 256> ForwardTable{};
  // With t = InverseSBox[i]: Pack(0x0E·t, 0x09·t, 0x0D·t, 0x0B·t), the
  // InvMixColumns image of the column (t, 0, 0, 0).
  std::array<std::uint32_t, 256> InverseTable{};
  // ForwardRotated[r][i] = rotl(ForwardTable[i], 8r): the image of a byte
  // that sits in row r. Only the speed of the rounds needs these; the values
  // are those of ForwardTable rotated on the fly.
  std::array<std::array<std::uint32_t, 256>, 4> ForwardRotated{};
  // InverseRotated[r][i] = rotl(InverseTable[i], 8r).
  std::array<std::array<std::uint32_t, 256>, 4> InverseRotated{};
  // InvMixRow[b] = Pack(0x0E·b, 0x09·b, 0x0D·b, 0x0B·b): the InvMixColumns
  // image of the column (b, 0, 0, 0); InverseTable[i] = InvMixRow[InverseSBox[i]].
  std::array<std::uint32_t, 256> InvMixRow{};
  // RoundConstants[0] = 1, RoundConstants[i] = Xtime(RoundConstants[i-1]):
  // 0x01, 0x02, 0x04, ... 0x80, 0x1B, 0x36, ... 0x91.
  std::array<std::uint32_t, 30> RoundConstants{};
};

constexpr RijndaelTables BuildRijndaelTables() {
  RijndaelTables t;
  t.ForwardSBox[0] = 0x63;
  t.InverseSBox[0x63] = 0;
  for (int i = 1; i < 256; ++i) {
    const std::uint8_t y = ByteSub(static_cast<std::uint8_t>(i));
    t.ForwardSBox[i] = y;
    t.InverseSBox[y] = static_cast<std::uint8_t>(i);
  }
  std::uint8_t rc = 1;
  for (auto& constant : t.RoundConstants) {
    constant = rc;
    rc = Xtime(rc);
  }
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t s = t.ForwardSBox[i];
    const std::uint8_t s2 = Xtime(s);
    t.ForwardTable[i] = Pack(s2, s, s, static_cast<std::uint8_t>(s ^ s2));
    const auto b = static_cast<std::uint8_t>(i);
    t.InvMixRow[i] = Pack(Bmul(kInvMixCoefficients[3], b), Bmul(kInvMixCoefficients[2], b),
                          Bmul(kInvMixCoefficients[1], b), Bmul(kInvMixCoefficients[0], b));
  }
  for (int i = 0; i < 256; ++i) {
    t.InverseTable[i] = t.InvMixRow[t.InverseSBox[i]];
    for (int r = 0; r < 4; ++r) {
      t.ForwardRotated[r][i] = std::rotl(t.ForwardTable[i], 8 * r);
      t.InverseRotated[r][i] = std::rotl(t.InverseTable[i], 8 * r);
    }
  }
  return t;
}

inline constexpr RijndaelTables kRijndael = BuildRijndaelTables();

// ForwardSBox applied to each of the four bytes of w.
constexpr std::uint32_t SubByte(std::uint32_t w) {
  return Pack(kRijndael.ForwardSBox[ByteOf(w, 0)], kRijndael.ForwardSBox[ByteOf(w, 1)],
              kRijndael.ForwardSBox[ByteOf(w, 2)], kRijndael.ForwardSBox[ByteOf(w, 3)]);
}

// InvMixColumns of one column word: the XOR of the images of its four
// bytes, each in its row. Equals InvMixColByProduct(x).
constexpr std::uint32_t InvMixCol(std::uint32_t x) {
  return kRijndael.InvMixRow[ByteOf(x, 0)] ^ std::rotl(kRijndael.InvMixRow[ByteOf(x, 1)], 8) ^
         std::rotl(kRijndael.InvMixRow[ByteOf(x, 2)], 16) ^
         std::rotl(kRijndael.InvMixRow[ByteOf(x, 3)], 24);
}

}  // namespace zelmar::cipher
