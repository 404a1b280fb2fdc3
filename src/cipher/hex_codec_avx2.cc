#include <immintrin.h>

#include "cipher/hex_codec_wide.h"

#define ZELMAR_AVX2 __attribute__((target("avx2")))

namespace zelmar::cipher::wide {

ZELMAR_AVX2 std::size_t EncodeHexAvx2(const char* in, std::size_t n, char* out) {
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i digits = _mm256_setr_epi8('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A',
                                          'B', 'C', 'D', 'E', 'F', '0', '1', '2', '3', '4', '5',
                                          '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F');
  std::size_t done = 0;
  for (; done + 32 <= n; done += 32) {
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done));
    const __m256i high =
        _mm256_shuffle_epi8(digits, _mm256_and_si256(_mm256_srli_epi16(b, 4), nibble));
    const __m256i low = _mm256_shuffle_epi8(digits, _mm256_and_si256(b, nibble));
    // The unpacks work within 128-bit lanes: first holds the digits of bytes
    // 0-7 and 16-23, second those of 8-15 and 24-31.
    const __m256i first = _mm256_unpacklo_epi8(high, low);
    const __m256i second = _mm256_unpackhi_epi8(high, low);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * done),
                        _mm256_permute2x128_si256(first, second, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * done + 32),
                        _mm256_permute2x128_si256(first, second, 0x31));
  }
  return done;
}

namespace {

// The digit values of 32 characters, and in `valid` 0xFF where a character
// is a digit. '0'-'9' less '0' is 0-9; 'a'-'f' (and 'A'-'F' with the case
// bit set) less 'a' is 0-5; any other character falls outside both ranges.
ZELMAR_AVX2 inline __m256i Values(__m256i c, __m256i& valid) {
  const __m256i decimal = _mm256_sub_epi8(c, _mm256_set1_epi8('0'));
  const __m256i letter =
      _mm256_sub_epi8(_mm256_or_si256(c, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
  const __m256i is_decimal =
      _mm256_cmpeq_epi8(_mm256_min_epu8(decimal, _mm256_set1_epi8(9)), decimal);
  const __m256i is_letter = _mm256_cmpeq_epi8(_mm256_min_epu8(letter, _mm256_set1_epi8(5)), letter);
  valid = _mm256_or_si256(is_decimal, is_letter);
  return _mm256_blendv_epi8(_mm256_add_epi8(letter, _mm256_set1_epi8(10)), decimal, is_decimal);
}

}  // namespace

ZELMAR_AVX2 std::size_t DecodeHexAvx2(const char* in, std::size_t pairs, char* out) {
  // Each 16-bit lane holds (high digit, low digit): high·16 + low.
  const __m256i weights = _mm256_set1_epi16(0x0110);
  std::size_t done = 0;
  for (; done + 32 <= pairs; done += 32) {
    __m256i valid0;
    __m256i valid1;
    const __m256i v0 =
        Values(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 2 * done)), valid0);
    const __m256i v1 =
        Values(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 2 * done + 32)), valid1);
    if (_mm256_movemask_epi8(_mm256_and_si256(valid0, valid1)) != -1) break;
    const __m256i b0 = _mm256_maddubs_epi16(v0, weights);
    const __m256i b1 = _mm256_maddubs_epi16(v1, weights);
    // packus interleaves the 128-bit lanes of its operands: put them back.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(b0, b1), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done), packed);
  }
  return done;
}

}  // namespace zelmar::cipher::wide
