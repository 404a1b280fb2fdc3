#include "engine/formula.h"

#include <gtest/gtest.h>

namespace zelmar::engine {
namespace {

TEST(FormulaTest, ExchangesPairsAndSumsTheBytes) {
  struct Case {
    std::string simvol;
    std::int32_t num_bytes;
    std::string out;
    double added;
  };
  const Case cases[] = {
      {"abcde", 5, "badce", 495},
      {"badce", 5, "abcde", 495},
      {"abcdef", 6, "badcfe", 597},
      {"abcdef     ", 3, "bac", 294},  // only the first num_bytes count
      {"ab", 5, "ba", 195},            // a shorter buffer is used whole
      {"z", 1, "z", 0},                // one byte: unchanged, not summed
      {"", 0, "", 0},
      {"\xFF\x80", 2, "\x80\xFF", 383},  // bytes count as 0-255
  };
  for (const Case& c : cases) {
    double crc = 10;
    EXPECT_EQ(Formula(c.simvol, c.num_bytes, 0, crc), c.out) << c.simvol;
    EXPECT_EQ(crc, 10 + c.added) << c.simvol;
  }
}

TEST(FormulaTest, WritesIntoTheCallersBuffer) {
  char out[8] = {};
  double crc = 0;
  EXPECT_EQ(Formula("1234567", 7, 1, crc, out), 7u);
  EXPECT_EQ(std::string(out, 7), "2143657");
  // An out buffer shorter than the piece limits it.
  EXPECT_EQ(Formula("1234567", 7, 1, crc, std::span(out, 4)), 4u);
  EXPECT_EQ(std::string(out, 4), "2143");
}

}  // namespace
}  // namespace zelmar::engine
