/*
 * Checks the Rijndael tables and field helpers against known values. The S-boxes and round tables
 * are spot-checked, each rotated table is tied to its base table, and the inverse S-box is checked
 * against the forward one for all 256 bytes. The field's power and log tables, Bmul, Xtime and the
 * byte order of Pack, PackFrom and Unpack are pinned by worked values. InvMixCol is checked on a
 * standard column and against InvMixColByProduct on random words.
 */
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "cipher/rijndael_math.h"
#include "cipher/rijndael_tables.h"

namespace zelmar::cipher {
namespace {

TEST(RijndaelTables, SBoxesAndRoundTablesMatchTheirKnownEntries) {
  const RijndaelTables& t = kRijndael;
  EXPECT_EQ(t.ForwardSBox[0x00], 0x63);
  EXPECT_EQ(t.ForwardSBox[0x01], 0x7C);
  EXPECT_EQ(t.ForwardSBox[0x53], 0xED);
  EXPECT_EQ(t.ForwardSBox[0xFF], 0x16);
  EXPECT_EQ(t.ForwardTable[0], 0xA56363C6u);
  EXPECT_EQ(t.ForwardTable[1], 0x847C7CF8u);
  EXPECT_EQ(t.InverseTable[0], 0x50A7F451u);
  EXPECT_EQ(t.InverseTable[1], 0x5365417Eu);
  for (int i = 0; i < 256; ++i) {
    // Checked for every byte, so the inverse S-box undoes the forward one over the whole range.
    ASSERT_EQ(t.InverseSBox[t.ForwardSBox[i]], i);
    for (int r = 0; r < 4; ++r) {
      // Each rotated copy r is the base entry rotated left by 8 * r bits.
      ASSERT_EQ(t.ForwardRotated[r][i], std::rotl(t.ForwardTable[i], 8 * r));
      ASSERT_EQ(t.InverseRotated[r][i], std::rotl(t.InverseTable[i], 8 * r));
    }
  }
}

TEST(RijndaelTables, RoundConstantsRunFromOneToNinetyOne) {
  // Each constant is the previous one doubled in the field; 0x80 doubles to 0x100 ^ 0x11B = 0x1B.
  const std::uint32_t first[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20,
                                 0x40, 0x80, 0x1B, 0x36, 0x6C, 0xD8};
  for (std::size_t i = 0; i < std::size(first); ++i)
    EXPECT_EQ(kRijndael.RoundConstants[i], first[i]);
  EXPECT_EQ(kRijndael.RoundConstants[29], 0x91u);
}

TEST(RijndaelMath, FieldTablesAndProducts) {
  EXPECT_EQ(kGalois.PowerTable[0], 1);
  EXPECT_EQ(kGalois.PowerTable[1], 3);
  EXPECT_EQ(kGalois.PowerTable[255], 1);
  // The log of 1 is stored as 255, not 0, since 3 to the 255th power is also 1.
  EXPECT_EQ(kGalois.LogTable[1], 255);
  EXPECT_EQ(kGalois.LogTable[3], 1);
  EXPECT_EQ(Bmul(0x0E, 0), 0);
  // A zero operand gives zero in either position.
  EXPECT_EQ(Bmul(0, 0x0E), 0);
  EXPECT_EQ(Bmul(0x57, 0x83), 0xC1);  // the worked example of the field
  EXPECT_EQ(Xtime(0x57), 0xAE);
  // Doubling 0xAE overflows the byte: 0x15C ^ 0x11B = 0x47.
  EXPECT_EQ(Xtime(0xAE), 0x47);
  // Every non-zero byte has an inverse through the tables.
  for (int x = 1; x < 256; ++x) {
    const auto b = static_cast<std::uint8_t>(x);
    // The inverse of b is 3 to the power 255 - log b; for b = 1, LogTable gives 255 and
    // PowerTable[0] is 1.
    ASSERT_EQ(Bmul(b, kGalois.PowerTable[255 - kGalois.LogTable[b]]), 1) << x;
  }
}

TEST(RijndaelMath, PackAndUnpackAreLittleEndian) {
  // The first argument lands in the low byte.
  EXPECT_EQ(Pack(0x0B, 0x0D, 0x09, 0x0E), 0x0E090D0Bu);
  const std::uint8_t bytes[] = {0xAA, 0x0B, 0x0D, 0x09, 0x0E};
  // Reads the four bytes that start at offset 1.
  EXPECT_EQ(PackFrom(bytes, 1), 0x0E090D0Bu);
  EXPECT_EQ(Unpack(0x0E090D0Bu), (std::array<std::uint8_t, 4>{0x0B, 0x0D, 0x09, 0x0E}));
}

TEST(RijndaelMath, TableInvMixColEqualsItsDefinition) {
  // The FIPS-197 InvMixColumns example column: db 13 53 45 <- 8e 4d a1 bc.
  EXPECT_EQ(InvMixCol(Pack(0x8E, 0x4D, 0xA1, 0xBC)), Pack(0xDB, 0x13, 0x53, 0x45));
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    const std::uint32_t w = rng();
    // The table version must equal the product definition on every random word.
    ASSERT_EQ(InvMixCol(w), InvMixColByProduct(w)) << std::hex << w;
  }
}

}  // namespace
}  // namespace zelmar::cipher
