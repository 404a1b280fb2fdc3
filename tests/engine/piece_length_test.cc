#include "engine/piece_length.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_environment.h"

namespace zelmar::engine {
namespace {

TEST(PieceLengthTest, BandsAtTheirEdges) {
  struct Case {
    std::int64_t size;
    std::vector<double> draws;  // the generator's answers, in order
    std::int32_t expected;
    std::size_t calls;
  };
  const Case cases[] = {
      {0, {0.5}, 0, 0},
      {9, {0.5}, 9, 0},
      {10, {0.5}, 10, 0},  // 10-19: one piece of the whole content, no draw
      {19, {0.5}, 19, 0},
      {20, {0.99, 0.4}, 20, 2},        // 50 > size, then 20
      {102399, {0.38, 0.999}, 50, 2},  // 19 below the band, then 50
      {102400, {0.59, 0.6}, 60, 2},    // 59 below, then 60
      {102400, {0.625}, 62, 1},        // 62.5 rounds to even
      {1048575, {0.999}, 100, 1},
      {1048576, {0.33, 0.334}, 100, 2},  // 99 below, then 100.2 -> 100
      {10485759, {0.999}, 300, 1},
      {10485760, {0.8, 0.8125}, 650, 2},  // 640 below, then 650
      {1LL << 31, {0.9999}, 800, 1},
  };
  for (const Case& c : cases) {
    testing::ScriptedRandom random(c.draws);
    EXPECT_EQ(DrawSwapPieceLen(c.size, random), c.expected) << c.size;
    EXPECT_EQ(random.calls(), c.calls) << c.size;
  }
}

TEST(PieceLengthTest, SmallBandsNeverExceedTheSize) {
  testing::SeededRandom random(7);
  for (std::int64_t size = 0; size < 60; ++size) {
    const std::int32_t len = DrawSwapPieceLen(size, random);
    EXPECT_LE(len, size);
    EXPECT_GE(len, size < 20 ? size : 20) << size;
  }
}

}  // namespace
}  // namespace zelmar::engine
