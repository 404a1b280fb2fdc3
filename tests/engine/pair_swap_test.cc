// The pair exchange on every path the processor offers against a plain
// byte loop: odd lengths, tails shorter than a register, unaligned starts,
// and in place.
#include "engine/pair_swap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/formula.h"
#include "platform/testing/temp_dir.h"

namespace zelmar::engine {
namespace {

const PairSwapPath kAllPaths[] = {PairSwapPath::kPortable, PairSwapPath::kSsse3,
                                  PairSwapPath::kAvx2};

// Says in the test output which path this run's other tests take (the CTest
// registration with ZELMAR_CIPHER=portable forces the portable one).
class ReportPath : public ::testing::Environment {
 public:
  void SetUp() override {
    std::printf("[ swap     ] path in use: %s; available:", PairSwapPathName(ActivePairSwapPath()));
    for (PairSwapPath path : kAllPaths) {
      if (PairSwapPathAvailable(path)) std::printf(" %s", PairSwapPathName(path));
    }
    std::printf("\n");
  }
};
::testing::Environment* const kReportPath = ::testing::AddGlobalTestEnvironment(new ReportPath);

TEST(PairSwapTest, EveryPathMatchesTheByteLoop) {
  constexpr std::size_t kGuard = 40;
  const std::string bytes = testing::PseudoRandomBytes(5000, 7);
  const auto* source = reinterpret_cast<const unsigned char*>(bytes.data());
  for (PairSwapPath path : kAllPaths) {
    if (!PairSwapPathAvailable(path)) continue;
    const ScopedPairSwapPath use(path);
    ASSERT_EQ(ActivePairSwapPath(), path);
    for (std::size_t n : {0,  1,  2,  3,  15,  16,  17,  31,  32,  33,  47,  63,   64,  65,
                          66, 95, 96, 97, 127, 128, 129, 650, 651, 799, 800, 1000, 4097}) {
      for (std::size_t offset : {0, 1, 3, 16, 31}) {
        for (bool in_place : {false, true}) {
          SCOPED_TRACE(std::string(PairSwapPathName(path)) + " n=" + std::to_string(n) +
                       " offset=" + std::to_string(offset) + (in_place ? " in place" : ""));
          const unsigned char* in = source + offset;
          std::vector<unsigned char> expected(in, in + n);
          std::uint64_t expected_sum = 0;
          for (std::size_t k = 0; k < n; ++k) {
            expected_sum += in[k];
            if (k % 2 == 1) std::swap(expected[k - 1], expected[k]);
          }
          // The output at the same misalignment, with guard bytes after it.
          std::vector<unsigned char> buffer(offset + n + kGuard, 0xA5);
          unsigned char* out = buffer.data() + offset;
          if (in_place) {
            std::copy(in, in + n, out);
            in = out;
          }
          EXPECT_EQ(SwapPairsAndSum(in, out, n), expected_sum);
          EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out));
          for (std::size_t g = 0; g < kGuard; ++g) ASSERT_EQ(out[n + g], 0xA5) << g;
        }
      }
    }
  }
}

TEST(PairSwapTest, FormulaInPlaceOnEveryPath) {
  for (PairSwapPath path : kAllPaths) {
    if (!PairSwapPathAvailable(path)) continue;
    const ScopedPairSwapPath use(path);
    std::string piece = testing::PseudoRandomBytes(777, 3);
    const std::string original = piece;
    double crc = 0;
    Formula(piece, 777, 0, crc, piece);
    double again = 0;
    EXPECT_EQ(Formula(piece, 777, 1, again), original) << PairSwapPathName(path);
    EXPECT_EQ(crc, again);
    EXPECT_EQ(piece[776], original[776]);  // the odd last byte stays
  }
}

}  // namespace
}  // namespace zelmar::engine
