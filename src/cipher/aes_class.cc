#include "cipher/aes_class.h"

#include <algorithm>
#include <utility>

#include "cipher/cipher_path.h"
#include "cipher/wide_rounds.h"
#include "platform/run_error.h"

namespace zelmar::cipher {
namespace {

using platform::ErrorNumber;
using platform::RunError;

bool SupportedWidth(int words) { return words == 4 || words == 6 || words == 8; }

// How far row 1, 2, 3 moves left in ShiftRows: 1, 2, 3 for blocks under 8
// words, 1, 3, 4 for 8 words.
constexpr int ShiftOffset(int Nb, int row) {
  if (row == 1) return 1;
  return Nb < 8 ? row : row + 1;
}

// The column whose byte in `row` lands in column j after ShiftRows
// (encryption) or InvShiftRows (decryption).
constexpr int SourceColumn(int Nb, bool inverse, int j, int row) {
  return inverse ? (Nb + j - ShiftOffset(Nb, row)) % Nb : (j + ShiftOffset(Nb, row)) % Nb;
}

// Calls f(std::integral_constant<std::size_t, J>{}) for J = 0 ... N-1, unrolled.
template <std::size_t N, typename F>
inline void Unrolled(F&& f) {
  [&]<std::size_t... J>(std::index_sequence<J...>) {
    (f(std::integral_constant<std::size_t, J>{}), ...);
  }
  (std::make_index_sequence<N>{});
}

inline std::uint32_t Load(const std::uint8_t* p) { return Pack(p[0], p[1], p[2], p[3]); }

inline void Store(std::uint32_t w, std::uint8_t* p) {
  p[0] = static_cast<std::uint8_t>(w);
  p[1] = static_cast<std::uint8_t>(w >> 8);
  p[2] = static_cast<std::uint8_t>(w >> 16);
  p[3] = static_cast<std::uint8_t>(w >> 24);
}

// The rounds over `blocks` blocks of Nb words. Each middle round computes,
// for column j with source columns s1, s2, s3 (rows 1, 2, 3):
//   y[j] = k[j] ^ T0[x[j] & 255] ^ T1[(x[s1] >> 8) & 255]
//               ^ T2[(x[s2] >> 16) & 255] ^ T3[x[s3] >> 24]
// where Tr is the round table rotated left by 8r (the table's column image
// moved to the byte's row). The last round takes S-box bytes in place of
// table words, each shifted into its row.
template <int Nb, bool Inverse>
void RunRounds(const std::uint32_t* keys, int rounds, const std::uint8_t* in, std::uint8_t* out,
               std::size_t blocks) {
  const auto& table = Inverse ? kRijndael.InverseRotated : kRijndael.ForwardRotated;
  const auto& sbox = Inverse ? kRijndael.InverseSBox : kRijndael.ForwardSBox;
  for (std::size_t b = 0; b < blocks; ++b, in += 4 * Nb, out += 4 * Nb) {
    std::array<std::uint32_t, Nb> x;
    std::array<std::uint32_t, Nb> y;
    const std::uint32_t* k = keys;
    Unrolled<Nb>([&](auto J) { x[J] = Load(in + 4 * J) ^ k[J]; });
    k += Nb;
    for (int r = 1; r < rounds; ++r, k += Nb) {
      Unrolled<Nb>([&](auto J) {
        constexpr int j = decltype(J)::value;
        constexpr int s1 = SourceColumn(Nb, Inverse, j, 1);
        constexpr int s2 = SourceColumn(Nb, Inverse, j, 2);
        constexpr int s3 = SourceColumn(Nb, Inverse, j, 3);
        y[j] = k[j] ^ table[0][x[j] & 255] ^ table[1][(x[s1] >> 8) & 255] ^
               table[2][(x[s2] >> 16) & 255] ^ table[3][x[s3] >> 24];
      });
      x = y;
    }
    Unrolled<Nb>([&](auto J) {
      constexpr int j = decltype(J)::value;
      constexpr int s1 = SourceColumn(Nb, Inverse, j, 1);
      constexpr int s2 = SourceColumn(Nb, Inverse, j, 2);
      constexpr int s3 = SourceColumn(Nb, Inverse, j, 3);
      const auto byte_in_row = [&](std::uint32_t column, int row) {
        return std::uint32_t{sbox[(column >> (8 * row)) & 255]} << (8 * row);
      };
      y[j] = k[j] ^ byte_in_row(x[j], 0) ^ byte_in_row(x[s1], 1) ^ byte_in_row(x[s2], 2) ^
             byte_in_row(x[s3], 3);
    });
    Unrolled<Nb>([&](auto J) { Store(y[J], out + 4 * J); });
  }
}

template <bool Inverse>
void RunRoundsFor(int Nb, const std::uint32_t* keys, int rounds, const std::uint8_t* in,
                  std::uint8_t* out, std::size_t blocks) {
  switch (Nb) {
    case 4:
      return RunRounds<4, Inverse>(keys, rounds, in, out, blocks);
    case 6:
      return RunRounds<6, Inverse>(keys, rounds, in, out, blocks);
    case 8:
#if defined(__x86_64__) || defined(__i386__)
      // Only the framing's width (8 words, 14 rounds) has instruction code.
      switch (ActiveCipherPath()) {
        case CipherPath::kVaes512:
          return Inverse ? wide::DecryptVaes512(keys, in, out, blocks)
                         : wide::EncryptVaes512(keys, in, out, blocks);
        case CipherPath::kAesNi:
          return Inverse ? wide::DecryptAesNi(keys, in, out, blocks)
                         : wide::EncryptAesNi(keys, in, out, blocks);
        case CipherPath::kPortable:
          break;
      }
#endif
      return RunRounds<8, Inverse>(keys, rounds, in, out, blocks);
    default:
      return;  // not keyed yet
  }
}

}  // namespace

void AES_Class::Gkey(int Nb, int Nk, std::span<const std::uint8_t> key) {
  if (!SupportedWidth(Nb) || !SupportedWidth(Nk)) throw RunError(ErrorNumber::kInvalidCall);
  if (key.size() < static_cast<std::size_t>(4 * Nk)) {
    throw RunError(ErrorNumber::kSubscriptOutOfRange);
  }
  block_words_ = Nb;
  key_words_ = Nk;
  rounds_ = 6 + std::max(Nb, Nk);

  for (int j = 0; j < Nb; ++j) {
    for (int row = 1; row <= 3; ++row) {
      forward_shifts_[3 * j + row - 1] = static_cast<std::uint8_t>(SourceColumn(Nb, false, j, row));
      inverse_shifts_[3 * j + row - 1] = static_cast<std::uint8_t>(SourceColumn(Nb, true, j, row));
    }
  }

  const int n = ScheduleWords();
#if defined(__x86_64__) || defined(__i386__)
  if (Nb == 8 && Nk == 8 && ActiveCipherPath() != CipherPath::kPortable) {
    wide::ExpandKeyAesNi(key.data(), encryption_keys_.data(), decryption_keys_.data());
    return;
  }
#endif
  auto& ek = encryption_keys_;
  for (int i = 0; i < Nk; ++i) ek[i] = PackFrom(key, 4 * i);
  // Each pass derives the next Nk words: the first through RotWord
  // (rotl by 24 of a little-endian word), SubWord and the round constant in
  // row 0; with 8-word keys the fifth through SubWord as well; the rest as
  // the XOR of the word Nk back and the word before.
  for (int j = Nk, k = 0; j < n; j += Nk, ++k) {
    ek[j] = ek[j - Nk] ^ SubByte(std::rotl(ek[j - 1], 24)) ^ kRijndael.RoundConstants[k];
    for (int i = 1; i < Nk && i + j < n; ++i) {
      if (Nk > 6 && i == 4) {
        ek[j + 4] = ek[j + 4 - Nk] ^ SubByte(ek[j + 3]);
      } else {
        ek[i + j] = ek[i + j - Nk] ^ ek[i + j - 1];
      }
    }
  }

  // Round keys in reverse round order; InvMixColumns on all but the outer two.
  auto& dk = decryption_keys_;
  for (int j = 0; j < Nb; ++j) dk[j + n - Nb] = ek[j];
  for (int i = Nb; i < n - Nb; i += Nb) {
    const int k = n - Nb - i;
    for (int j = 0; j < Nb; ++j) dk[k + j] = InvMixCol(ek[i + j]);
  }
  for (int j = n - Nb; j < n; ++j) dk[j - n + Nb] = ek[j];
}

void AES_Class::Encrypt(std::span<std::uint8_t> buff) const {
  if (buff.size() < static_cast<std::size_t>(4 * block_words_)) {
    throw RunError(ErrorNumber::kSubscriptOutOfRange);
  }
  EncryptRaw(buff.data(), buff.data(), 1);
}

void AES_Class::Decrypt(std::span<std::uint8_t> buff) const {
  if (buff.size() < static_cast<std::size_t>(4 * block_words_)) {
    throw RunError(ErrorNumber::kSubscriptOutOfRange);
  }
  DecryptRaw(buff.data(), buff.data(), 1);
}

void AES_Class::EncryptBlocks(std::span<std::uint8_t> data) const {
  if (block_words_ == 0) return;
  const std::size_t block = 4 * static_cast<std::size_t>(block_words_);
  if (data.size() % block != 0) throw RunError(ErrorNumber::kSubscriptOutOfRange);
  EncryptRaw(data.data(), data.data(), data.size() / block);
}

void AES_Class::DecryptBlocks(std::span<std::uint8_t> data) const {
  if (block_words_ == 0) return;
  const std::size_t block = 4 * static_cast<std::size_t>(block_words_);
  if (data.size() % block != 0) throw RunError(ErrorNumber::kSubscriptOutOfRange);
  DecryptRaw(data.data(), data.data(), data.size() / block);
}

void AES_Class::EncryptRaw(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) const {
  RunRoundsFor<false>(block_words_, encryption_keys_.data(), rounds_, in, out, blocks);
}

void AES_Class::DecryptRaw(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) const {
  RunRoundsFor<true>(block_words_, decryption_keys_.data(), rounds_, in, out, blocks);
}

}  // namespace zelmar::cipher
