/*
 * Checks the string cipher and its line form: strEncrypt frames and encrypts a piece under a
 * password, Str2Hex turns the bytes into a line of digits, and Hex2Str followed by strDecrypt
 * reads the line back. Round trips run over awkward passwords and lengths, one known line is
 * pinned, and the line length for each piece size is fixed. Every failure, an empty piece
 * included, reads back as empty text. The lenient Hex2Str pair rule is checked on fixed cases and
 * against a plain reference decoder on long random lines.
 */
#include "cipher/aes_functions.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/testing/fake_dialogs.h"
#include "test_bytes.h"

namespace zelmar::cipher {
namespace {

using zelmar::testing::FakeDialogs;

// Byte i sits at index i, so a test can find a byte's digits at offset 2 * i of its hex form.
std::string AllByteValues() {
  std::string text;
  for (int b = 0; b < 256; ++b) text += static_cast<char>(b);
  return text;
}

// Each character takes the low byte of one draw, so the same seed always gives the same text.
std::string RandomText(std::mt19937& rng, std::size_t n) {
  std::string text(n, '\0');
  for (auto& c : text) c = static_cast<char>(rng());
  return text;
}

TEST(StringCipher, LineRoundTripKeepsEveryByte) {
  std::mt19937 rng(17);
  const std::string cyrillic = "\xcf\xe0\xf0\xee\xeb\xfc";  // a Windows-1251 password
  const std::string passwords[] = {"", "p", cyrillic, std::string(40, '\xFF'),
                                   std::string("\0\0x", 3)};
  std::vector<std::string> texts = {AllByteValues(), std::string(1, '\0'), std::string(10000, 'a')};
  // 28 bytes plus the 4-byte length field fill one 32-byte block exactly, and 29 spill into a
  // second; 31 to 33 straddle the block size of the piece itself.
  for (std::size_t n : {1, 27, 28, 29, 31, 32, 33, 1000, 9999, 10000}) {
    texts.push_back(RandomText(rng, n));
  }
  for (const auto& password : passwords) {
    for (const auto& text : texts) {
      // The line goes through the same steps a reader takes: Hex2Str, then strDecrypt.
      const std::string line = Str2Hex(strEncrypt(text, password));
      ASSERT_EQ(strDecrypt(Hex2Str(line), password), text)
          << "length " << text.size() << " password length " << password.size();
    }
  }
}

// The line for a 43-byte piece under the Windows-1251 password "Пароль",
// generated once with libmcrypt "rijndael-256" in ECB mode over the frame.
TEST(StringCipher, KnownLine) {
  // 43 bytes plus the length field make 47, which rounds up to two blocks, so the expected line
  // has 128 digits.
  EXPECT_EQ(Str2Hex(strEncrypt("The quick brown fox jumps over the lazy dog",
                               "\xcf\xe0\xf0\xee\xeb\xfc")),
            "85B7674C599E2A1B8578E8ABD135895E9F195F885CF913FC9BA2C08E81FD614B"
            "6C0657AB8C52E067B0EA883650362F85EFBE2264785D53D4F44F1EF1538657AE");
}

TEST(StringCipher, LineLengthFollowsPieceLength) {
  const struct {
    std::size_t piece;
    std::size_t line;
  } cases[] = {{1, 64}, {28, 64}, {29, 128}, {10000, 20032}};
  for (const auto& c : cases) {
    EXPECT_EQ(Str2Hex(strEncrypt(std::string(c.piece, 'x'), "pw")).size(), c.line) << c.piece;
  }
}

TEST(StringCipher, FailuresGiveEmptyText) {
  const std::string line = Str2Hex(strEncrypt("some piece of a file", "right"));
  EXPECT_EQ(strDecrypt(Hex2Str(line), "wrong"), "");
  // Dropping the last two digits removes one byte, so the ciphertext is no longer a whole number
  // of blocks.
  EXPECT_EQ(strDecrypt(Hex2Str(line.substr(0, line.size() - 2)), "right"), "");
  EXPECT_EQ(strDecrypt("", "right"), "");
  // An empty piece frames as one block of length 0, which reads back as the
  // empty (failed) result.
  const std::string empty_piece = strEncrypt("", "right");
  EXPECT_EQ(empty_piece.size(), 32u);
  // The empty piece gives the same result as a failure, so a caller cannot tell the two apart from
  // the text alone.
  EXPECT_EQ(strDecrypt(empty_piece, "right"), "");
}

TEST(StringCipher, ReportingOverloadIsQuietOnSuccess) {
  zelmar::testing::FakeDialogs dialogs;
  // The overload that takes dialogs returns the same bytes and, on success, shows no dialog.
  EXPECT_EQ(strEncrypt("abc", "pw", dialogs), strEncrypt("abc", "pw"));
  EXPECT_TRUE(dialogs.Texts().empty());
}

TEST(HexCodec, Str2HexWritesTwoUpperCaseDigitsPerByte) {
  EXPECT_EQ(Str2Hex(std::string("\x00\x0A\xFF", 3)), "000AFF");
  EXPECT_EQ(Str2Hex(""), "");
  const std::string all = Str2Hex(AllByteValues());
  ASSERT_EQ(all.size(), 512u);
  EXPECT_EQ(all.substr(0, 8), "00010203");
  // The byte 0xAB sits at index 0xAB, so its two digits start at 2 * 0xAB.
  EXPECT_EQ(all.substr(2 * 0xAB, 2), "AB");
  EXPECT_EQ(Hex2Str(all), AllByteValues());
}

TEST(HexCodec, Hex2StrReadsPairsUpToTheFirstNonDigit) {
  const struct {
    const char* hex;
    std::string bytes;
  } cases[] = {
      {"000AFF", std::string("\x00\x0A\xFF", 3)},
      {"0aff", "\x0A\xFF"},
      {"aBcD", "\xAB\xCD"},
      {"ABC", "\xAB\x0C"},
      {"G1", std::string(1, '\0')},
      {"1G", "\x01"},
      {"GG", std::string(1, '\0')},
      {"f", "\x0F"},
      {"G", std::string(1, '\0')},
      {"", ""},
      {"7G1F", "\x07\x1F"},
  };
  // Each pair is read on its own: a non-digit first character gives a zero byte, a non-digit or
  // missing second character gives the first digit's value alone, and later pairs are still read,
  // as "7G1F" gives 07 then 1F.
  for (const auto& c : cases) EXPECT_EQ(Hex2Str(c.hex), c.bytes) << c.hex;
}

// The pair rule spelled out plainly, as the reference for long texts.
int ReferenceDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string ReferenceHex2Str(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = ReferenceDigit(hex[i]);
    // On an odd-length line the last character has no partner and is treated like a non-digit
    // second character.
    const int low = i + 1 < hex.size() ? ReferenceDigit(hex[i + 1]) : -1;
    // Worked through for "ABC": pair "AB" gives 10 * 16 + 11 = 0xAB, and the lone "C" gives 0x0C.
    bytes += static_cast<char>(high < 0 ? 0 : low < 0 ? high : high * 16 + low);
  }
  return bytes;
}

// Long texts, so that runs of many pairs are decoded together, with
// characters next to the digit ranges scattered among valid digits.
TEST(HexCodec, LongTextsFollowThePairRuleEverywhere) {
  std::mt19937 rng(23);
  constexpr char kNearDigits[] = "/:@G`g \x00\x80\xB0\xC6\xE6\xFF";
  // The length is taken from sizeof so that the embedded zero byte stays in the set; building from
  // the pointer alone would stop at it.
  const std::string near_digits(kNearDigits, sizeof kNearDigits - 1);
  const std::string digits = "0123456789ABCDEFabcdef";
  for (std::size_t n = 0; n < 300; ++n) {
    std::string hex(n, '0');
    for (auto& c : hex) {
      // About one character in 40 is a near-digit, so most pairs are valid and long runs of valid
      // pairs lie between the odd ones.
      c = rng() % 40 == 0 ? near_digits[rng() % near_digits.size()] : digits[rng() % digits.size()];
    }
    // Both sides are compared as hex so that a mismatch prints readably, with the offending line
    // after it.
    ASSERT_EQ(testing::ToHex(testing::AsBytes(Hex2Str(hex))),
              testing::ToHex(testing::AsBytes(ReferenceHex2Str(hex))))
        << hex;
    const std::string text = RandomText(rng, n);
    // Str2Hex is checked against ToHex, which is written independently of the codec.
    ASSERT_EQ(Str2Hex(text), testing::ToHex(testing::AsBytes(text)));
  }
}

}  // namespace
}  // namespace zelmar::cipher
