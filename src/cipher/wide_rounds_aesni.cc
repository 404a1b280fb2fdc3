// The 256-bit-block rounds on AES-NI with 128-bit registers: each block is
// two halves, each round a blend and a shuffle per half followed by one
// round instruction per half (wide_round_masks.h).
#include "cipher/wide_rounds.h"

#include <immintrin.h>

#include "cipher/wide_round_masks.h"

#define ZELMAR_AESNI __attribute__((target("aes,sse4.1")))

namespace zelmar::cipher::wide {
namespace {

// Blocks in flight in the main loop: 8 round instructions back to back
// cover their latency, and 8 halves plus masks still fit 16 registers.
constexpr std::size_t kLanes = 4;

ZELMAR_AESNI inline __m128i LoadMask(const std::array<std::uint8_t, 16>& mask) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask.data()));
}

template <bool Inverse>
ZELMAR_AESNI inline __m128i Round(__m128i half, __m128i key) {
  return Inverse ? _mm_aesdec_si128(half, key) : _mm_aesenc_si128(half, key);
}

template <bool Inverse>
ZELMAR_AESNI inline __m128i LastRound(__m128i half, __m128i key) {
  return Inverse ? _mm_aesdeclast_si128(half, key) : _mm_aesenclast_si128(half, key);
}

// N blocks from in to out, all 14 rounds.
template <std::size_t N, bool Inverse>
ZELMAR_AESNI inline void Blocks(const __m128i* keys, __m128i blend, __m128i shuffle,
                                const std::uint8_t* in, std::uint8_t* out) {
  __m128i a[N];
  __m128i b[N];
  for (std::size_t i = 0; i < N; ++i) {
    a[i] = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32 * i)), keys[0]);
    b[i] =
        _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32 * i + 16)), keys[1]);
  }
  for (int r = 1; r < kRounds; ++r) {
    for (std::size_t i = 0; i < N; ++i) {
      const __m128i x = _mm_shuffle_epi8(_mm_blendv_epi8(a[i], b[i], blend), shuffle);
      const __m128i y = _mm_shuffle_epi8(_mm_blendv_epi8(b[i], a[i], blend), shuffle);
      a[i] = Round<Inverse>(x, keys[2 * r]);
      b[i] = Round<Inverse>(y, keys[2 * r + 1]);
    }
  }
  for (std::size_t i = 0; i < N; ++i) {
    const __m128i x = _mm_shuffle_epi8(_mm_blendv_epi8(a[i], b[i], blend), shuffle);
    const __m128i y = _mm_shuffle_epi8(_mm_blendv_epi8(b[i], a[i], blend), shuffle);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32 * i),
                     LastRound<Inverse>(x, keys[2 * kRounds]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32 * i + 16),
                     LastRound<Inverse>(y, keys[2 * kRounds + 1]));
  }
}

template <bool Inverse>
ZELMAR_AESNI void Run(const std::uint32_t* key_words, const std::uint8_t* in, std::uint8_t* out,
                      std::size_t blocks) {
  __m128i keys[2 * (kRounds + 1)];
  for (int i = 0; i < 2 * (kRounds + 1); ++i) {
    keys[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key_words + 4 * i));
  }
  const __m128i blend = LoadMask(Inverse ? kInverseBlend : kForwardBlend);
  const __m128i shuffle = LoadMask(Inverse ? kInverseShuffle : kForwardShuffle);
  for (; blocks >= kLanes;
       blocks -= kLanes, in += kLanes * kBlockBytes, out += kLanes * kBlockBytes) {
    Blocks<kLanes, Inverse>(keys, blend, shuffle, in, out);
  }
  for (; blocks > 0; --blocks, in += kBlockBytes, out += kBlockBytes) {
    Blocks<1, Inverse>(keys, blend, shuffle, in, out);
  }
}

}  // namespace

void EncryptAesNi(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out,
                  std::size_t blocks) {
  Run<false>(keys, in, out, blocks);
}

void DecryptAesNi(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out,
                  std::size_t blocks) {
  Run<true>(keys, in, out, blocks);
}

}  // namespace zelmar::cipher::wide
