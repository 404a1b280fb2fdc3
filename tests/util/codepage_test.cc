/*
 * Tests conversion between UTF-8 and code page 1251. Utf8ToCp1251 gives nullopt for characters it
 * cannot map or for broken UTF-8, while Cp1251ToUtf8 accepts every byte. IsValidUtf8 checks UTF-8
 * validity.
 */
#include "util/codepage.h"

#include <gtest/gtest.h>

namespace zelmar::util {
namespace {

TEST(CodepageTest, ConvertsCyrillicBothWays) {
  EXPECT_EQ(Utf8ToCp1251("Пароль ё Ё №"), std::string("\xCF\xE0\xF0\xEE\xEB\xFC \xB8 \xA8 \xB9"));
  EXPECT_EQ(Cp1251ToUtf8("\xCF\xE0\xF0\xEE\xEB\xFC \xB8 \xA8 \xB9"), "Пароль ё Ё №");
  EXPECT_EQ(Utf8ToCp1251(""), "");
  EXPECT_EQ(Utf8ToCp1251("abc"), "abc");
}

TEST(CodepageTest, RefusesUnrepresentableOrBrokenText) {
  // Text with no single-byte form is refused rather than replaced.
  EXPECT_EQ(Utf8ToCp1251("日本"), std::nullopt);
  EXPECT_EQ(Utf8ToCp1251("a\xFF"), std::nullopt);
  EXPECT_EQ(Utf8ToCp1251("a\xD0"), std::nullopt);  // cut sequence
}

TEST(CodepageTest, EveryByteConvertsAndComesBack) {
  std::string all;
  // All 256 byte values are built, so the round trip covers every byte, including the control
  // bytes.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Cp1251ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(Utf8ToCp1251(utf8), all);
}

TEST(CodepageTest, RecognisesValidUtf8) {
  EXPECT_TRUE(IsValidUtf8("ok ё 日本"));
  // A byte string that is valid in the code page can still be invalid as UTF-8.
  EXPECT_FALSE(IsValidUtf8("\xCF\xE0"));
}

}  // namespace
}  // namespace zelmar::util
