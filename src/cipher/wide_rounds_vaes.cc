// The 256-bit-block rounds on VAES with 512-bit registers: a register holds
// two whole blocks, halves A0 B0 A1 B1 in its four 128-bit lanes. The blend
// between the halves of a block takes its bytes from the register with its
// lane pairs swapped, which leaves the blended A in the A lanes and the
// blended B in the B lanes; one shuffle and one round instruction then
// serve all four halves (wide_round_masks.h).
#include <immintrin.h>

#include "cipher/wide_round_masks.h"
#include "cipher/wide_rounds.h"

#define ZELMAR_VAES512 __attribute__((target("aes,sse4.1,avx2,avx512f,avx512bw,vaes")))

namespace zelmar::cipher::wide {
namespace {

// Registers in flight in the main loop (two blocks each).
constexpr std::size_t kLanes = 4;
constexpr std::size_t kRegisterBytes = 64;
// All lanes: the zero-masking forms of the broadcast and lane shuffle say
// the same as the plain ones without GCC 12's false alarm about their
// "undefined" pass-through operand.
constexpr __mmask8 kAllQwords = 0xFF;
constexpr __mmask16 kAllDwords = 0xFFFF;

// The 16-bit blend pattern of one half, repeated for the four lanes.
constexpr std::uint64_t BlendBits(const std::array<std::uint8_t, 16>& mask) {
  std::uint64_t bits = 0;
  for (int lane = 0; lane < 4; ++lane) {
    for (int i = 0; i < 16; ++i) {
      if (mask[i] & 0x80) bits |= std::uint64_t{1} << (16 * lane + i);
    }
  }
  return bits;
}

ZELMAR_VAES512 inline __m512i LoadShuffle(const std::array<std::uint8_t, 16>& mask) {
  return _mm512_maskz_broadcast_i32x4(
      kAllDwords, _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask.data())));
}

template <bool Inverse>
ZELMAR_VAES512 inline __m512i Round(__m512i halves, __m512i key) {
  return Inverse ? _mm512_aesdec_epi128(halves, key) : _mm512_aesenc_epi128(halves, key);
}

template <bool Inverse>
ZELMAR_VAES512 inline __m512i LastRound(__m512i halves, __m512i key) {
  return Inverse ? _mm512_aesdeclast_epi128(halves, key) : _mm512_aesenclast_epi128(halves, key);
}

// A B A B -> blended and shuffled halves, ready for the round instruction.
ZELMAR_VAES512 inline __m512i Mix(__m512i halves, __mmask64 blend, __m512i shuffle) {
  const __m512i swapped =
      _mm512_maskz_shuffle_i64x2(kAllQwords, halves, halves, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm512_shuffle_epi8(_mm512_mask_blend_epi8(blend, halves, swapped), shuffle);
}

// 2·N blocks from in to out, all 14 rounds.
template <std::size_t N, bool Inverse>
ZELMAR_VAES512 inline void Blocks(const __m512i* keys, __mmask64 blend, __m512i shuffle,
                                  const std::uint8_t* in, std::uint8_t* out) {
  __m512i s[N];
  for (std::size_t i = 0; i < N; ++i) {
    s[i] = _mm512_xor_si512(_mm512_loadu_si512(in + kRegisterBytes * i), keys[0]);
  }
  for (int r = 1; r < kRounds; ++r) {
    for (std::size_t i = 0; i < N; ++i) s[i] = Round<Inverse>(Mix(s[i], blend, shuffle), keys[r]);
  }
  for (std::size_t i = 0; i < N; ++i) {
    _mm512_storeu_si512(out + kRegisterBytes * i,
                        LastRound<Inverse>(Mix(s[i], blend, shuffle), keys[kRounds]));
  }
}

template <bool Inverse>
ZELMAR_VAES512 void Run(const std::uint32_t* key_words, const std::uint8_t* in, std::uint8_t* out,
                        std::size_t blocks) {
  // Round key r: its 32 bytes in both 256-bit halves of the register.
  __m512i keys[kRounds + 1];
  for (int r = 0; r <= kRounds; ++r) {
    keys[r] = _mm512_maskz_broadcast_i64x4(
        kAllQwords, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(key_words + 8 * r)));
  }
  constexpr std::uint64_t kBlendBits = BlendBits(Inverse ? kInverseBlend : kForwardBlend);
  const __mmask64 blend = kBlendBits;
  const __m512i shuffle = LoadShuffle(Inverse ? kInverseShuffle : kForwardShuffle);
  constexpr std::size_t kStep = 2 * kLanes;
  for (; blocks >= kStep; blocks -= kStep, in += kStep * kBlockBytes, out += kStep * kBlockBytes) {
    Blocks<kLanes, Inverse>(keys, blend, shuffle, in, out);
  }
  for (; blocks >= 2; blocks -= 2, in += 2 * kBlockBytes, out += 2 * kBlockBytes) {
    Blocks<1, Inverse>(keys, blend, shuffle, in, out);
  }
  if (blocks == 1) {
    // The last odd block: the lower half of a register, the upper half
    // neither read nor written.
    constexpr __mmask8 kOneBlock = 0x0F;
    __m512i s = _mm512_xor_si512(_mm512_maskz_loadu_epi64(kOneBlock, in), keys[0]);
    for (int r = 1; r < kRounds; ++r) s = Round<Inverse>(Mix(s, blend, shuffle), keys[r]);
    _mm512_mask_storeu_epi64(out, kOneBlock,
                             LastRound<Inverse>(Mix(s, blend, shuffle), keys[kRounds]));
  }
}

}  // namespace

void EncryptVaes512(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out,
                    std::size_t blocks) {
  Run<false>(keys, in, out, blocks);
}

void DecryptVaes512(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out,
                    std::size_t blocks) {
  Run<true>(keys, in, out, blocks);
}

}  // namespace zelmar::cipher::wide
