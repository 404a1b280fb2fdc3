/*
 * Tests LineDecoder, which reads a hex line under a password and returns the piece only when the
 * line is exactly what the writer makes. Lines from strEncrypt and Str2Hex must decode to the same
 * piece strDecrypt gives, in either digit case. Lines the writer never makes are forged by
 * building a frame by hand with Framed and encrypting it with libmcrypt through LineOfFramed, and
 * each one must be rejected. StrictHex2Str, which takes only whole pairs of digits, is tested here
 * as well.
 */
#include "cipher/line_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <random>

#include "cipher/aes_functions.h"
#include "cipher/framing.h"
#include "mcrypt_ecb.h"
#include "test_bytes.h"

namespace zelmar::cipher {
namespace {

const std::string kPassword = "\xEF\xE0\xF0\xEE\xEB\xFC";

// A line whose framed plaintext is given outright (length field, message and
// padding as the caller wants them), encrypted by libmcrypt.
std::string LineOfFramed(std::string framed) {
  // The key starts as all zeros and the password bytes are copied to its front, so the password
  // must not be longer than kFrameKeyBytes.
  std::array<std::uint8_t, kFrameKeyBytes> key{};
  std::memcpy(key.data(), kPassword.data(), kPassword.size());
  testing::McryptEcb ecb("rijndael-256", key);
  // Encrypts the frame in place; the frame must be a whole number of blocks.
  ecb.Encrypt({reinterpret_cast<std::uint8_t*>(framed.data()), framed.size()});
  return Str2Hex(framed);
}

std::string RandomText(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  const testing::Bytes bytes = testing::RandomBytes(rng, n);
  return std::string(bytes.begin(), bytes.end());
}

std::string Framed(std::uint32_t length_field, std::string_view message, std::size_t blocks) {
  std::string framed(blocks * kFrameBlockBytes, '\0');
  // The length field is written byte by byte, low byte first, whatever the host's byte order.
  for (int i = 0; i < 4; ++i) framed[i] = static_cast<char>(length_field >> (8 * i));
  // The message must fit in blocks * kFrameBlockBytes - 4 bytes; everything after it stays zero.
  std::memcpy(framed.data() + 4, message.data(), message.size());
  return framed;
}

TEST(LineDecoder, ReadsWhatTheWriterWritesAsStrDecryptDoes) {
  LineDecoder decoder(kPassword);
  std::string piece;
  for (std::size_t n : {1, 27, 28, 29, 60, 61, 9999, 10000}) {
    const std::string text = RandomText(n, static_cast<unsigned>(n));
    const std::string line = Str2Hex(strEncrypt(text, kPassword));
    ASSERT_TRUE(decoder.Decode(line, piece)) << n;
    EXPECT_TRUE(piece == text) << n;
    // The strict decoder and the lenient path must agree on every valid line.
    EXPECT_TRUE(piece == strDecrypt(Hex2Str(line), kPassword)) << n;
    std::string lower = line;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(decoder.Decode(lower, piece) && piece == text) << n;
  }
}

TEST(LineDecoder, RejectsWhatTheWriterNeverWrites) {
  const std::string good =
      Str2Hex(strEncrypt("a piece of forty bytes, two blocks long.", kPassword));
  ASSERT_EQ(good.size(), 128u);
  std::string bad_digit = good;
  // Position 70 lies in the second block.
  bad_digit[70] = 'G';
  std::string damaged_last_block = good;
  // Flipping a digit in the last block scrambles that block's plaintext, which holds frame bytes
  // 32 to 63 and so message bytes and padding, without touching the first block.
  damaged_last_block[120] = damaged_last_block[120] == '0' ? '1' : '0';
  const struct {
    const char* what;
    std::string line;
  } cases[] = {
      {"empty", ""},
      {"truncated by one digit", good.substr(0, 127)},
      {"truncated by a block", good.substr(0, 64)},
      {"not whole blocks", good + "00"},
      {"a non-digit", bad_digit},
      {"a space", good.substr(0, 127) + " "},
      {"a damaged last block", damaged_last_block},
      {"an appended block", good + good.substr(64)},
      {"non-zero padding", LineOfFramed(Framed(3, "abc\x01", 1))},
      {"length field 0", LineOfFramed(Framed(0, "", 1))},
      {"length field too large", LineOfFramed(Framed(29, "", 1))},
      {"length field negative", LineOfFramed(Framed(0xFFFFFFFF, "", 1))},
      {"padding of a whole block", LineOfFramed(Framed(3, "abc", 2))},
  };
  LineDecoder decoder(kPassword);
  std::string piece;
  for (const auto& c : cases) EXPECT_FALSE(decoder.Decode(c.line, piece)) << c.what;
  // The same forging path with a valid frame is accepted, so the rejections above come from the
  // frames' content and not from the forging.
  EXPECT_TRUE(decoder.Decode(LineOfFramed(Framed(3, "abc", 1)), piece) && piece == "abc");
  // The wrong password must fail on an otherwise good line.
  EXPECT_FALSE(LineDecoder("wrong").Decode(good, piece));
}

TEST(HexCodec, StrictHex2StrTakesOnlyWholePairsOfDigits) {
  std::string bytes;
  EXPECT_TRUE(StrictHex2Str("", bytes) && bytes.empty());
  EXPECT_TRUE(StrictHex2Str("00fFA9", bytes) && bytes == std::string("\x00\xFF\xA9", 3));
  const std::string long_line = Str2Hex(RandomText(1000, 5));
  EXPECT_TRUE(StrictHex2Str(long_line, bytes) && bytes == Hex2Str(long_line));
  // Positions cover the first and last digits and both halves of a pair.
  for (std::size_t at : {0, 1, 17, 999, 1998, 1999}) {
    for (char c : {'G', 'g', ' ', '\0', '\xC0', '/', ':', '@', '`'}) {
      std::string damaged = long_line;
      damaged[at] = c;
      EXPECT_FALSE(StrictHex2Str(damaged, bytes)) << at << " " << int(c);
    }
  }
  // An odd count of digits leaves half a pair, which is refused.
  EXPECT_FALSE(StrictHex2Str("ABC", bytes));
}

}  // namespace
}  // namespace zelmar::cipher
