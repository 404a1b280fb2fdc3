// Byte helpers for the cipher tests, written independently of the codec
// under test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelmar::cipher::testing {

using Bytes = std::vector<std::uint8_t>;

// Reads each pair with std::stoi in base 16; an odd last digit is dropped.
inline Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(
        static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// Uses "%02X", two upper-case digits per byte, independent of Str2Hex; the buffer holds two digits
// and the terminating zero.
inline std::string ToHex(std::span<const std::uint8_t> bytes) {
  std::string hex;
  char pair[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", b);
    hex += pair;
  }
  return hex;
}

// Views the text's own bytes, so the text must outlive the span.
inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline Bytes RandomBytes(std::mt19937& rng, std::size_t n) {
  Bytes bytes(n);
  // Each byte takes the low 8 bits of one draw.
  for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
  return bytes;
}

}  // namespace zelmar::cipher::testing
