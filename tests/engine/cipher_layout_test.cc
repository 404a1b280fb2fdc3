/*
 * Tests the cipher header, backslash-led fields for stored extension, size, method, piece length
 * and a last field; ParseCipherHeader keeps the size as text, reads piece length as optional and
 * throws platform::RunError for too few fields or a non-numeric method.
 */
#include "engine/cipher_layout.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"

namespace zelmar::engine {
namespace {

// Returns the number of the RunError thrown while parsing, or 0 when parsing succeeds.
platform::ErrorNumber ErrorOf(std::string_view text) {
  try {
    ParseCipherHeader(text);
  } catch (const platform::RunError& e) {
    return e.number();
  }
  return platform::ErrorNumber{0};
}

TEST(CipherLayout, HeaderTextAndItsFields) {
  const std::string header = MakeCipherHeader("doc", 123456, 3, 10000);
  EXPECT_EQ(header, "\\doc\\123456\\3\\10000\\1");
  const CipherHeader read = ParseCipherHeader(header);
  EXPECT_EQ(read.stored_ext, "doc");
  EXPECT_EQ(read.size_field, "123456");
  EXPECT_EQ(read.method, 3);
  EXPECT_EQ(read.piece_len, 10000);
  EXPECT_EQ(MakeCipherHeader("", 0, 2, 10000), "\\\\0\\2\\10000\\1");
  EXPECT_EQ(ParseCipherHeader("\\\\0\\2\\10000").piece_len, 10000);  // five fields suffice
}

TEST(CipherLayout, PieceLengthsOutsideOneToTenThousandAreUnusable) {
  const struct {
    const char* field;
    std::optional<std::int16_t> piece_len;
  } cases[] = {
      {"10000", 10000},        {"1", 1},
      {" 500 ", 500},          {"0", std::nullopt},
      {"-1", std::nullopt},    {"10001", std::nullopt},
      {"40000", std::nullopt}, {"x", std::nullopt},
      {"", std::nullopt},      {"1e300", std::nullopt},
  };
  // Only 1 to 10000 give a piece length; zero, negative, larger, non-numeric, empty and
  // overflowing fields give nullopt, while surrounding spaces are allowed.
  for (const auto& c : cases) {
    EXPECT_EQ(ParseCipherHeader(std::string("\\txt\\5\\2\\") + c.field + "\\1").piece_len,
              c.piece_len)
        << c.field;
  }
}

TEST(CipherLayout, ShortHeadersAndNonNumericMethodsAreRunTimeErrors) {
  EXPECT_EQ(ErrorOf("\\txt\\5\\2"), platform::ErrorNumber::kSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf(""), platform::ErrorNumber::kSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf("\\txt\\5\\two\\10000\\1"), platform::ErrorNumber::kTypeMismatch);
  EXPECT_EQ(ErrorOf("\\txt\\size\\2\\10000\\1"), platform::ErrorNumber{0});  // read when needed
}

}  // namespace
}  // namespace zelmar::engine
