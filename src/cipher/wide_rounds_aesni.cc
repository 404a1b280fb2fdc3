// The 256-bit-block rounds on AES-NI with 128-bit registers: each block is
// two halves, each round a blend and a shuffle per half followed by one
// round instruction per half (wide_round_masks.h).
#include "cipher/wide_rounds.h"

#include <immintrin.h>

#include <utility>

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

// The key schedule, 8 words per step: word j through RotWord, SubWord and
// the round constant, words j+1 ... j+3 as running XORs, word j+4 through
// SubWord alone, words j+5 ... j+7 as running XORs again.
ZELMAR_AESNI inline __m128i RunningXor(__m128i words) {
  words = _mm_xor_si128(words, _mm_slli_si128(words, 4));
  words = _mm_xor_si128(words, _mm_slli_si128(words, 8));
  return words;
}

template <int kRoundConstant>
ZELMAR_AESNI inline void KeyStep(__m128i& low, __m128i& high, __m128i* out) {
  // Dword 3 of the assist: RotWord(SubWord(word j-1)) ^ constant.
  const __m128i first = _mm_shuffle_epi32(_mm_aeskeygenassist_si128(high, kRoundConstant), 0xFF);
  low = _mm_xor_si128(RunningXor(low), first);
  // Dword 2 of the assist: SubWord(word j+3).
  const __m128i fifth = _mm_shuffle_epi32(_mm_aeskeygenassist_si128(low, 0), 0xAA);
  high = _mm_xor_si128(RunningXor(high), fifth);
  out[0] = low;
  out[1] = high;
}

// RoundConstants[0 .. 13]: 0x01, 0x02, ... 0x80, 0x1B, 0x36, 0x6C, 0xD8, 0xAB, 0x4D.
template <std::size_t... K>
ZELMAR_AESNI inline void KeySteps(__m128i low, __m128i high, __m128i* out,
                                  std::index_sequence<K...>) {
  constexpr int kRoundConstants[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40,
                                     0x80, 0x1B, 0x36, 0x6C, 0xD8, 0xAB, 0x4D};
  (KeyStep<kRoundConstants[K]>(low, high, out + 2 * K), ...);
}

ZELMAR_AESNI void ExpandKey(const std::uint8_t* key, std::uint32_t* encryption_keys,
                            std::uint32_t* decryption_keys) {
  __m128i halves[2 * (kRounds + 1)];
  halves[0] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key));
  halves[1] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key + 16));
  KeySteps(halves[0], halves[1], halves + 2, std::make_index_sequence<kRounds>{});
  // Decryption: round r's key becomes round 14 - r's, InvMixColumns on all
  // but the outer two.
  for (int r = 0; r <= kRounds; ++r) {
    for (int h = 0; h < 2; ++h) {
      const __m128i half = halves[2 * r + h];
      _mm_storeu_si128(reinterpret_cast<__m128i*>(encryption_keys + 8 * r + 4 * h), half);
      const bool outer = r == 0 || r == kRounds;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(decryption_keys + 8 * (kRounds - r) + 4 * h),
                       outer ? half : _mm_aesimc_si128(half));
    }
  }
}

}  // namespace

void ExpandKeyAesNi(const std::uint8_t* key, std::uint32_t* encryption_keys,
                    std::uint32_t* decryption_keys) {
  ExpandKey(key, encryption_keys, decryption_keys);
}

void EncryptAesNi(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out,
                  std::size_t blocks) {
  Run<false>(keys, in, out, blocks);
}

void DecryptAesNi(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out,
                  std::size_t blocks) {
  Run<true>(keys, in, out, blocks);
}

}  // namespace zelmar::cipher::wide
