// The cipher on the pieces the cipher stages hand it (10000 bytes), in bytes
// of plaintext per second, next to libmcrypt's Rijndael-256 in ECB mode over
// the same framed bytes as the peer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cipher/aes_class.h"
#include "cipher/aes_functions.h"
#include "cipher/framing.h"
#include "mcrypt_ecb.h"

namespace zelmar::cipher {
namespace {

constexpr std::size_t kPiece = 10000;
const std::string kPassword = "correct horse battery staple";

std::string Piece() {
  std::mt19937 rng(1);
  std::string piece(kPiece, '\0');
  for (auto& c : piece) c = static_cast<char>(rng());
  return piece;
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void Processed(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPiece));
}

// A fresh instance per piece, as strEncrypt keys one per call.
void BM_EncryptData(benchmark::State& state) {
  const std::string piece = Piece();
  for (auto _ : state) {
    AES_Class aes;
    benchmark::DoNotOptimize(aes.EncryptData(AsBytes(piece), AsBytes(kPassword)));
  }
  Processed(state);
}
BENCHMARK(BM_EncryptData);

void BM_DecryptData(benchmark::State& state) {
  const std::vector<std::uint8_t> cipher =
      AES_Class().EncryptData(AsBytes(Piece()), AsBytes(kPassword));
  for (auto _ : state) {
    AES_Class aes;
    benchmark::DoNotOptimize(aes.DecryptData(cipher, AsBytes(kPassword)));
  }
  Processed(state);
}
BENCHMARK(BM_DecryptData);

void BM_StrEncryptStr2Hex(benchmark::State& state) {
  const std::string piece = Piece();
  for (auto _ : state) benchmark::DoNotOptimize(Str2Hex(strEncrypt(piece, kPassword)));
  Processed(state);
}
BENCHMARK(BM_StrEncryptStr2Hex);

void BM_Hex2StrStrDecrypt(benchmark::State& state) {
  const std::string line = Str2Hex(strEncrypt(Piece(), kPassword));
  for (auto _ : state) benchmark::DoNotOptimize(strDecrypt(Hex2Str(line), kPassword));
  Processed(state);
}
BENCHMARK(BM_Hex2StrStrDecrypt);

void BM_Str2Hex(benchmark::State& state) {
  const std::string cipher = strEncrypt(Piece(), kPassword);
  for (auto _ : state) benchmark::DoNotOptimize(Str2Hex(cipher));
  Processed(state);
}
BENCHMARK(BM_Str2Hex);

void BM_Hex2Str(benchmark::State& state) {
  const std::string line = Str2Hex(strEncrypt(Piece(), kPassword));
  for (auto _ : state) benchmark::DoNotOptimize(Hex2Str(line));
  Processed(state);
}
BENCHMARK(BM_Hex2Str);

// The parts of the cost: the key schedule, and the rounds alone.
void BM_Gkey(benchmark::State& state) {
  const std::vector<std::uint8_t> key(kFrameKeyBytes, 0x42);
  for (auto _ : state) {
    AES_Class aes;
    aes.Gkey(kFrameBlockWords, kFrameKeyWords, key);
    benchmark::DoNotOptimize(aes.DecryptionKeys().data());
  }
}
BENCHMARK(BM_Gkey);

template <bool kDecrypt>
void BM_Blocks(benchmark::State& state) {
  std::vector<std::uint8_t> buffer(FramedLength(kPiece));
  AES_Class aes;
  aes.Gkey(kFrameBlockWords, kFrameKeyWords, std::vector<std::uint8_t>(kFrameKeyBytes, 0x42));
  for (auto _ : state) {
    if (kDecrypt) {
      aes.DecryptBlocks(buffer);
    } else {
      aes.EncryptBlocks(buffer);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  Processed(state);
}
BENCHMARK(BM_Blocks<false>)->Name("BM_EncryptBlocks");
BENCHMARK(BM_Blocks<true>)->Name("BM_DecryptBlocks");

// The peer: libmcrypt over the framed length of a piece, keyed once.
std::vector<std::uint8_t> McryptKey() {
  std::vector<std::uint8_t> key(kFrameKeyBytes, 0);
  std::copy_n(kPassword.begin(), std::min(kPassword.size(), key.size()), key.begin());
  return key;
}

void BM_McryptEncryptEcb(benchmark::State& state) {
  const std::string piece = Piece();
  std::vector<std::uint8_t> buffer(FramedLength(kPiece));
  testing::McryptEcb mcrypt("rijndael-256", McryptKey());
  for (auto _ : state) {
    std::copy(piece.begin(), piece.end(), buffer.begin() + 4);
    mcrypt.Encrypt(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  Processed(state);
}
BENCHMARK(BM_McryptEncryptEcb);

void BM_McryptDecryptEcb(benchmark::State& state) {
  std::vector<std::uint8_t> buffer(FramedLength(kPiece));
  testing::McryptEcb mcrypt("rijndael-256", McryptKey());
  for (auto _ : state) {
    mcrypt.Decrypt(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  Processed(state);
}
BENCHMARK(BM_McryptDecryptEcb);

// libmcrypt keyed anew for every piece, as the cipher stages key per piece.
void BM_McryptEncryptEcbRekeyed(benchmark::State& state) {
  const std::string piece = Piece();
  const std::vector<std::uint8_t> key = McryptKey();
  std::vector<std::uint8_t> buffer(FramedLength(kPiece));
  testing::McryptEcb mcrypt("rijndael-256", key);
  for (auto _ : state) {
    mcrypt.Rekey(key);
    std::copy(piece.begin(), piece.end(), buffer.begin() + 4);
    mcrypt.Encrypt(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  Processed(state);
}
BENCHMARK(BM_McryptEncryptEcbRekeyed);

}  // namespace
}  // namespace zelmar::cipher
