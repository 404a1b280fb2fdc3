// The instruction paths of the cipher against the portable rounds and
// libmcrypt, and the byte masks that map a 256-bit round onto the 128-bit
// round instruction.
#include "cipher/cipher_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "cipher/aes_class.h"
#include "cipher/hex_codec.h"
#include "cipher/line_encoder.h"
#include "cipher/wide_round_masks.h"
#include "mcrypt_ecb.h"
#include "test_bytes.h"

namespace zelmar::cipher {
namespace {

using testing::Bytes;
using testing::McryptEcb;
using testing::RandomBytes;
using testing::ToHex;

// Says in the test output which path this run's tests take (the CTest
// registration with ZELMAR_CIPHER=portable forces the portable one).
class ReportPath : public ::testing::Environment {
 public:
  void SetUp() override {
    std::printf("[ cipher   ] path in use: %s; available:", CipherPathName(ActiveCipherPath()));
    for (CipherPath path : AllPaths()) {
      if (CipherPathAvailable(path)) std::printf(" %s", CipherPathName(path));
    }
    std::printf("\n");
  }
  static std::vector<CipherPath> AllPaths() {
    return {CipherPath::kPortable, CipherPath::kAesNi, CipherPath::kVaes512};
  }
};
::testing::Environment* const kReportPath = ::testing::AddGlobalTestEnvironment(new ReportPath);

std::vector<CipherPath> AvailablePaths() {
  std::vector<CipherPath> paths;
  for (CipherPath path : ReportPath::AllPaths()) {
    if (CipherPathAvailable(path)) paths.push_back(path);
  }
  return paths;
}

// One 16-byte half through the instruction's own row shift: row r moves
// left (forward) or right (inverse) by r columns within the half.
std::array<int, 16> HalfRowShift(const std::array<int, 16>& in, bool inverse) {
  std::array<int, 16> out{};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      const int from = inverse ? (c + 4 - r) % 4 : (c + r) % 4;
      out[4 * c + r] = in[4 * from + r];
    }
  }
  return out;
}

// Follows the byte labels 0..31 of a state through blend, shuffle and the
// instruction's row shift, and compares the result with the 256-bit row
// shift read from the portable cipher's own source-column tables.
TEST(WideRoundMasks, BlendShuffleAndHalfShiftMakeTheWideRowShift) {
  AES_Class aes;
  aes.Gkey(8, 8, Bytes(32, 0));
  for (const bool inverse : {false, true}) {
    SCOPED_TRACE(inverse ? "inverse" : "forward");
    const auto& blend = inverse ? wide::kInverseBlend : wide::kForwardBlend;
    const auto& shuffle = inverse ? wide::kInverseShuffle : wide::kForwardShuffle;
    const auto shifts = inverse ? aes.InverseShifts() : aes.ForwardShifts();
    std::array<int, 32> expected{};
    for (int c = 0; c < 8; ++c) {
      expected[4 * c] = 4 * c;
      for (int r = 1; r < 4; ++r) expected[4 * c + r] = 4 * shifts[3 * c + r - 1] + r;
    }
    std::array<int, 16> a{};
    std::array<int, 16> b{};
    for (int p = 0; p < 16; ++p) {
      a[p] = p;
      b[p] = 16 + p;
    }
    std::array<int, 32> got{};
    for (int half = 0; half < 2; ++half) {
      std::array<int, 16> blended{};
      std::array<int, 16> shuffled{};
      for (int p = 0; p < 16; ++p) {
        const bool trade = (blend[p] & 0x80) != 0;
        blended[p] = (half == 0) != trade ? a[p] : b[p];
      }
      for (int p = 0; p < 16; ++p) {
        ASSERT_LT(shuffle[p], 16);
        shuffled[p] = blended[shuffle[p]];
      }
      const auto shifted = HalfRowShift(shuffled, inverse);
      std::copy(shifted.begin(), shifted.end(), got.begin() + 16 * half);
    }
    EXPECT_EQ(got, expected);
  }
}

// Random keys, 1 to 40 blocks per call (the multi-block loops and every
// tail length), in place and at odd addresses, both directions, on every
// path this processor has.
TEST(CipherPaths, AgreeWithLibmcryptOnManyBlocksPerCall) {
  for (CipherPath path : AvailablePaths()) {
    SCOPED_TRACE(CipherPathName(path));
    ScopedCipherPath use(path);
    ASSERT_EQ(ActiveCipherPath(), path);
    std::mt19937 rng(77);
    for (std::size_t blocks = 1; blocks <= 40; ++blocks) {
      for (std::size_t offset : {0, 1, 7}) {
        const Bytes key = RandomBytes(rng, 32);
        McryptEcb reference("rijndael-256", key);
        AES_Class aes;
        aes.Gkey(8, 8, key);
        Bytes storage = RandomBytes(rng, 32 * blocks + offset);
        const std::span<std::uint8_t> ours(storage.data() + offset, 32 * blocks);
        Bytes theirs(ours.begin(), ours.end());
        const Bytes plain = theirs;

        aes.EncryptBlocks(ours);
        reference.Encrypt(theirs);
        ASSERT_EQ(ToHex(ours), ToHex(theirs)) << blocks << " blocks, offset " << offset;

        // Decrypt blocks libmcrypt did not make from ours.
        Bytes foreign = RandomBytes(rng, 32 * blocks);
        Bytes expected = foreign;
        reference.Decrypt(expected);
        aes.DecryptBlocks(foreign);
        ASSERT_EQ(ToHex(foreign), ToHex(expected)) << blocks << " blocks";

        aes.DecryptBlocks(ours);
        ASSERT_TRUE(std::equal(ours.begin(), ours.end(), plain.begin())) << blocks;
      }
    }
  }
}

TEST(CipherPaths, KeySchedulesMatchThePortableOne) {
  std::mt19937 rng(11);
  for (int i = 0; i < 50; ++i) {
    const Bytes key = RandomBytes(rng, 32);
    AES_Class portable;
    {
      ScopedCipherPath use(CipherPath::kPortable);
      portable.Gkey(8, 8, key);
    }
    for (CipherPath path : AvailablePaths()) {
      ScopedCipherPath use(path);
      AES_Class aes;
      aes.Gkey(8, 8, key);
      ASSERT_TRUE(std::ranges::equal(aes.EncryptionKeys(), portable.EncryptionKeys()))
          << CipherPathName(path) << " key " << ToHex(key);
      ASSERT_TRUE(std::ranges::equal(aes.DecryptionKeys(), portable.DecryptionKeys()))
          << CipherPathName(path) << " key " << ToHex(key);
      ASSERT_EQ(aes.Rounds(), 14);
    }
  }
}

// The hexadecimal value of c (either case), or -1.
int DigitOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Hex2Str's pair rule, written out plainly: reading stops at the first
// non-digit.
std::string LenientReference(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = DigitOf(hex[i]);
    const int low = i + 1 < hex.size() ? DigitOf(hex[i + 1]) : -1;
    bytes.push_back(static_cast<char>(high < 0 ? 0 : low < 0 ? high : high * 16 + low));
  }
  return bytes;
}

// Lengths across the vector runs (16 and 32 bytes) and their tails; a
// character next to the digit ranges at every position of a line.
TEST(CipherPaths, HexCodecAgreesOnEveryPath) {
  std::mt19937 rng(9);
  for (CipherPath path : AvailablePaths()) {
    SCOPED_TRACE(CipherPathName(path));
    ScopedCipherPath use(path);
    for (std::size_t n = 0; n <= 130; ++n) {
      const Bytes bytes = RandomBytes(rng, n);
      const std::string text(bytes.begin(), bytes.end());
      const std::string hex = Str2Hex(text);
      ASSERT_EQ(hex, ToHex(bytes)) << n;
      std::string lower = hex;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      std::string strict;
      ASSERT_TRUE(StrictHex2Str(lower, strict) && strict == text) << n;
      ASSERT_EQ(Hex2Str(hex), text) << n;
    }
    const Bytes bytes = RandomBytes(rng, 100);
    const std::string line = Str2Hex(std::string(bytes.begin(), bytes.end()));
    for (std::size_t at = 0; at < line.size(); ++at) {
      for (char c : {'/', ':', '@', 'G', '`', 'g', ' ', '\0', '\xB0', '\xC1', '\xE1'}) {
        std::string damaged = line;
        damaged[at] = c;
        std::string strict;
        ASSERT_FALSE(StrictHex2Str(damaged, strict)) << at << " " << int(c);
        ASSERT_EQ(Hex2Str(damaged), LenientReference(damaged)) << at << " " << int(c);
      }
    }
  }
}

// Instances share nothing mutable: encoders on two threads at once give
// the lines one thread gives alone.
TEST(CipherPaths, InstancesOnSeveralThreadsAreIndependent) {
  std::mt19937 rng(3);
  const Bytes bytes = RandomBytes(rng, 10000);
  const std::string piece(bytes.begin(), bytes.end());
  const std::array<std::string, 2> passwords = {"first password", "second"};
  std::array<std::string, 2> alone;
  for (int t = 0; t < 2; ++t) LineEncoder(passwords[t]).Encode(piece, alone[t]);

  std::array<bool, 2> same = {true, true};
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&, t] {
      LineEncoder encoder(passwords[t]);
      std::string line;
      for (int i = 0; i < 200; ++i) {
        encoder.Encode(piece, line);
        same[t] = same[t] && line == alone[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_TRUE(same[0]);
  EXPECT_TRUE(same[1]);
}

}  // namespace
}  // namespace zelmar::cipher
