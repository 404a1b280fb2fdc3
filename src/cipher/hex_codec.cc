#include "cipher/hex_codec.h"

#include <array>
#include <cstdint>

#include "cipher/cipher_path.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include "cipher/hex_codec_wide.h"
#define ZELMAR_HEX_AVX2 1
#endif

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

// Writes the digits of in[0 .. n) to out (2 per byte) for as many whole
// runs of 16 bytes as it can; returns the number of bytes done.
std::size_t EncodeSse2([[maybe_unused]] const char* in, [[maybe_unused]] std::size_t n,
                       [[maybe_unused]] char* out) {
  std::size_t done = 0;
#if defined(__SSE2__)
  const __m128i nibble = _mm_set1_epi8(0x0F);
  const __m128i nine = _mm_set1_epi8(9);
  const __m128i zero_char = _mm_set1_epi8('0');
  const __m128i letter_gap = _mm_set1_epi8('A' - '0' - 10);
  // n + '0', and 7 more for n > 9 to reach 'A'.
  const auto digits = [&](__m128i n) {
    return _mm_add_epi8(_mm_add_epi8(n, zero_char),
                        _mm_and_si128(_mm_cmpgt_epi8(n, nine), letter_gap));
  };
  for (; done + 16 <= n; done += 16) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
    const __m128i high = digits(_mm_and_si128(_mm_srli_epi16(b, 4), nibble));
    const __m128i low = digits(_mm_and_si128(b, nibble));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * done), _mm_unpacklo_epi8(high, low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * done + 16), _mm_unpackhi_epi8(high, low));
  }
#endif
  return done;
}

// Decodes runs of 8 pairs from in to out while every character of a run is
// a hexadecimal digit; returns the number of pairs done. The caller decodes
// the rest, including the run that held a non-digit, by the pair rule.
std::size_t DecodeSse2([[maybe_unused]] const char* in, [[maybe_unused]] std::size_t pairs,
                       [[maybe_unused]] char* out) {
  std::size_t done = 0;
#if defined(__SSE2__)
  // Signed compares: characters from 0x80 up are negative and fail both tests.
  const __m128i before_zero = _mm_set1_epi8('0' - 1);
  const __m128i after_nine = _mm_set1_epi8('9' + 1);
  const __m128i before_a = _mm_set1_epi8('a' - 1);
  const __m128i after_f = _mm_set1_epi8('f' + 1);
  const __m128i case_bit = _mm_set1_epi8(0x20);
  const __m128i nibble = _mm_set1_epi8(0x0F);
  const __m128i nine = _mm_set1_epi8(9);
  const __m128i low_byte = _mm_set1_epi16(0x00FF);
  for (; done + 8 <= pairs; done += 8) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * done));
    const __m128i digit =
        _mm_and_si128(_mm_cmpgt_epi8(c, before_zero), _mm_cmplt_epi8(c, after_nine));
    const __m128i lower = _mm_or_si128(c, case_bit);
    const __m128i letter =
        _mm_and_si128(_mm_cmpgt_epi8(lower, before_a), _mm_cmplt_epi8(lower, after_f));
    if (_mm_movemask_epi8(_mm_or_si128(digit, letter)) != 0xFFFF) break;
    // '0'-'9' & 15 is 0-9; 'A'-'F' and 'a'-'f' & 15 is 1-6, plus 9.
    const __m128i value = _mm_add_epi8(_mm_and_si128(c, nibble), _mm_and_si128(letter, nine));
    // Each 16-bit lane holds (high digit, low digit); make it high << 4 | low.
    const __m128i pair =
        _mm_or_si128(_mm_slli_epi16(_mm_and_si128(value, low_byte), 4), _mm_srli_epi16(value, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(pair, pair));
  }
#endif
  return done;
}

// The vector loops the active path allows, widest first; the portable path
// takes none, so the scalar loops below do all the work.
std::size_t EncodeWide(const char* in, std::size_t n, char* out) {
  const CipherPath path = ActiveCipherPath();
  if (path == CipherPath::kPortable) return 0;
  std::size_t done = 0;
#if defined(ZELMAR_HEX_AVX2)
  if (path == CipherPath::kVaes512) done = wide::EncodeHexAvx2(in, n, out);
#endif
  return done + EncodeSse2(in + done, n - done, out + 2 * done);
}

std::size_t DecodeWide(const char* in, std::size_t pairs, char* out) {
  const CipherPath path = ActiveCipherPath();
  if (path == CipherPath::kPortable) return 0;
  std::size_t done = 0;
#if defined(ZELMAR_HEX_AVX2)
  if (path == CipherPath::kVaes512) done = wide::DecodeHexAvx2(in, pairs, out);
#endif
  return done + DecodeSse2(in + 2 * done, pairs - done, out + done);
}

}  // namespace

std::string Str2Hex(std::string_view text) {
  std::string hex;
  Str2Hex(text, hex);
  return hex;
}

void Str2Hex(std::string_view text, std::string& hex) {
  hex.resize(2 * text.size());
  const std::size_t done = EncodeWide(text.data(), text.size(), hex.data());
  char* out = hex.data() + 2 * done;
  for (const char c : text.substr(done)) {
    const auto b = static_cast<unsigned char>(c);
    out[0] = kDigitPairs[2 * b];
    out[1] = kDigitPairs[2 * b + 1];
    out += 2;
  }
}

std::string Hex2Str(std::string_view text) {
  const std::size_t pairs = text.size() / 2;
  std::string bytes((text.size() + 1) / 2, '\0');
  const char* in = text.data();
  char* out = bytes.data();
  for (std::size_t i = DecodeWide(in, pairs, out); i < pairs; ++i) {
    out[i] = PairValue(in[2 * i], in[2 * i + 1]);
  }
  if (text.size() % 2 != 0) out[pairs] = PairValue(in[2 * pairs], '\0');
  return bytes;
}

bool StrictHex2Str(std::string_view text, std::string& bytes) {
  if (text.size() % 2 != 0) return false;
  const std::size_t pairs = text.size() / 2;
  bytes.resize(pairs);
  const char* in = text.data();
  char* out = bytes.data();
  for (std::size_t i = DecodeWide(in, pairs, out); i < pairs; ++i) {
    const std::uint8_t high = DigitValue(in[2 * i]);
    const std::uint8_t low = DigitValue(in[2 * i + 1]);
    if (high == kNotDigit || low == kNotDigit) return false;
    out[i] = static_cast<char>(high << 4 | low);
  }
  return true;
}

}  // namespace zelmar::cipher
