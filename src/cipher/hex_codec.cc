#include "cipher/hex_codec.h"

#include <array>
#include <cstdint>

namespace zelmar::cipher {
namespace {

// kDigitPairs[2b], kDigitPairs[2b + 1]: the two digits of byte b.
constexpr std::array<char, 512> BuildDigitPairs() {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::array<char, 512> pairs{};
  for (int b = 0; b < 256; ++b) {
    pairs[2 * b] = kDigits[b >> 4];
    pairs[2 * b + 1] = kDigits[b & 15];
  }
  return pairs;
}
constexpr std::array<char, 512> kDigitPairs = BuildDigitPairs();

constexpr std::uint8_t kNotDigit = 0xFF;

// kDigitValue[c]: the value of the hexadecimal digit c (either case), or
// kNotDigit.
constexpr std::array<std::uint8_t, 256> BuildDigitValues() {
  std::array<std::uint8_t, 256> values{};
  for (auto& v : values) v = kNotDigit;
  for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<std::uint8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<std::uint8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<std::uint8_t>(c - 'a' + 10);
  return values;
}
constexpr std::array<std::uint8_t, 256> kDigitValue = BuildDigitValues();

std::uint8_t DigitValue(char c) { return kDigitValue[static_cast<unsigned char>(c)]; }

// The byte of a pair (or a single last character, second = '\0').
char PairValue(char first, char second) {
  const std::uint8_t high = DigitValue(first);
  if (high == kNotDigit) return 0;
  const std::uint8_t low = DigitValue(second);
  if (low == kNotDigit) return static_cast<char>(high);
  return static_cast<char>(high << 4 | low);
}

}  // namespace

std::string Str2Hex(std::string_view text) {
  std::string hex(2 * text.size(), '\0');
  char* out = hex.data();
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    out[0] = kDigitPairs[2 * b];
    out[1] = kDigitPairs[2 * b + 1];
    out += 2;
  }
  return hex;
}

std::string Hex2Str(std::string_view text) {
  const std::size_t pairs = text.size() / 2;
  std::string bytes((text.size() + 1) / 2, '\0');
  const char* in = text.data();
  char* out = bytes.data();
  // Lines from Str2Hex hold digits only: decode without branches and note
  // whether any character was not a digit (its value kNotDigit has high bits
  // set); only then decode again by the pair rule.
  std::uint8_t not_digit = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    const std::uint8_t high = DigitValue(in[2 * i]);
    const std::uint8_t low = DigitValue(in[2 * i + 1]);
    not_digit |= high | low;
    out[i] = static_cast<char>(high << 4 | low);
  }
  if ((not_digit & 0xF0) != 0) {
    for (std::size_t i = 0; i < pairs; ++i) out[i] = PairValue(in[2 * i], in[2 * i + 1]);
  }
  if (text.size() % 2 != 0) out[pairs] = PairValue(in[2 * pairs], '\0');
  return bytes;
}

}  // namespace zelmar::cipher
