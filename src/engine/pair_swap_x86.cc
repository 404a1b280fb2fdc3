#include <immintrin.h>

#include "engine/pair_swap_wide.h"

#define ZELMAR_SSSE3 __attribute__((target("ssse3")))
#define ZELMAR_AVX2 __attribute__((target("avx2")))

namespace zelmar::engine::wide {

// Loads come before stores in every step, so `out` may be `in`.

namespace {

// The sum of the two 64-bit lanes (SSE2 only, on 32-bit builds too).
inline std::uint64_t LaneSum(__m128i v) {
  alignas(16) std::uint64_t lanes[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
  return lanes[0] + lanes[1];
}

}  // namespace

ZELMAR_SSSE3 std::size_t SwapPairsSsse3(const unsigned char* in, unsigned char* out, std::size_t n,
                                        std::uint64_t& sum) {
  const __m128i pairs = _mm_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
  const __m128i zero = _mm_setzero_si128();
  // psadbw against zero: the byte sums of each 8-byte half, in 64-bit lanes.
  __m128i total = zero;
  std::size_t done = 0;
  for (; done + 16 <= n; done += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
    total = _mm_add_epi64(total, _mm_sad_epu8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_shuffle_epi8(v, pairs));
  }
  sum += LaneSum(total);
  return done;
}

ZELMAR_AVX2 std::size_t SwapPairsAvx2(const unsigned char* in, unsigned char* out, std::size_t n,
                                      std::uint64_t& sum) {
  const __m256i pairs = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, 1, 0,
                                         3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
  const __m256i zero = _mm256_setzero_si256();
  __m256i total = zero;
  std::size_t done = 0;
  // Two registers a step: the loads of the second overlap the first's work.
  for (; done + 64 <= n; done += 64) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done + 32));
    total = _mm256_add_epi64(total,
                             _mm256_add_epi64(_mm256_sad_epu8(a, zero), _mm256_sad_epu8(b, zero)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done), _mm256_shuffle_epi8(a, pairs));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done + 32), _mm256_shuffle_epi8(b, pairs));
  }
  if (done + 32 <= n) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done));
    total = _mm256_add_epi64(total, _mm256_sad_epu8(a, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done), _mm256_shuffle_epi8(a, pairs));
    done += 32;
  }
  const __m128i half =
      _mm_add_epi64(_mm256_castsi256_si128(total), _mm256_extracti128_si256(total, 1));
  sum += LaneSum(half);
  return done + SwapPairsSsse3(in + done, out + done, n - done, sum);
}

}  // namespace zelmar::engine::wide
