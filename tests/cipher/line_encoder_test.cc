#include "cipher/line_encoder.h"

#include <gtest/gtest.h>

#include <random>

#include "cipher/aes_functions.h"
#include "cipher/line_decoder.h"
#include "test_bytes.h"

namespace zelmar::cipher {
namespace {

std::string RandomText(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  const testing::Bytes bytes = testing::RandomBytes(rng, n);
  return std::string(bytes.begin(), bytes.end());
}

// One encoder, lines of shrinking and growing sizes in turn, so stale bytes
// of a longer earlier line would show in the padding of a shorter one.
TEST(LineEncoder, WritesExactlyWhatStrEncryptAndStr2HexWrite) {
  for (const std::string& password :
       {std::string(), std::string("\xEF\xE0\xF0\xEE\xEB\xFC"), std::string(40, 'k')}) {
    LineEncoder encoder(password);
    LineDecoder decoder(password);
    std::string line;
    std::string piece;
    for (std::size_t n : {10000, 1, 28, 29, 0, 9999, 60, 61, 27, 33, 10000, 3}) {
      const std::string text = RandomText(n, static_cast<unsigned>(n + password.size()));
      encoder.Encode(text, line);
      ASSERT_EQ(line, Str2Hex(strEncrypt(text, password))) << n;
      if (n != 0) {
        EXPECT_TRUE(decoder.Decode(line, piece) && piece == text) << n;
      }
    }
  }
}

TEST(LineEncoder, ReusesTheLineStorageOnceWarm) {
  LineEncoder encoder("password");
  std::string line;
  encoder.Encode(RandomText(10000, 1), line);
  const char* storage = line.data();
  for (std::size_t n : {10000, 5000, 1, 10000}) {
    encoder.Encode(RandomText(n, 2), line);
    EXPECT_EQ(line.data(), storage) << n;
  }
}

}  // namespace
}  // namespace zelmar::cipher
