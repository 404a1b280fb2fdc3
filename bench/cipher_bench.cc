// The cipher on the pieces the cipher stages hand it (10000 bytes), in bytes
// of plaintext per second, next to libmcrypt's Rijndael-256 in ECB mode over
// the same framed bytes as the peer. Everything whose speed depends on the
// instruction path runs once per path this processor has, named
// .../portable, .../aesni, .../vaes512, so one run compares them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cipher/aes_class.h"
#include "cipher/aes_functions.h"
#include "cipher/cipher_path.h"
#include "cipher/framing.h"
#include "cipher/line_decoder.h"
#include "cipher/line_encoder.h"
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

void BM_DecryptData(benchmark::State& state) {
  const std::vector<std::uint8_t> cipher =
      AES_Class().EncryptData(AsBytes(Piece()), AsBytes(kPassword));
  for (auto _ : state) {
    AES_Class aes;
    benchmark::DoNotOptimize(aes.DecryptData(cipher, AsBytes(kPassword)));
  }
  Processed(state);
}

void BM_StrEncryptStr2Hex(benchmark::State& state) {
  const std::string piece = Piece();
  for (auto _ : state) benchmark::DoNotOptimize(Str2Hex(strEncrypt(piece, kPassword)));
  Processed(state);
}

void BM_Hex2StrStrDecrypt(benchmark::State& state) {
  const std::string line = Str2Hex(strEncrypt(Piece(), kPassword));
  for (auto _ : state) benchmark::DoNotOptimize(strDecrypt(Hex2Str(line), kPassword));
  Processed(state);
}

void BM_Str2Hex(benchmark::State& state) {
  const std::string cipher = strEncrypt(Piece(), kPassword);
  for (auto _ : state) benchmark::DoNotOptimize(Str2Hex(cipher));
  Processed(state);
}

void BM_Hex2Str(benchmark::State& state) {
  const std::string line = Str2Hex(strEncrypt(Piece(), kPassword));
  for (auto _ : state) benchmark::DoNotOptimize(Hex2Str(line));
  Processed(state);
}

// The parts of the cost: the key schedule, and the rounds alone.
void BM_Gkey(benchmark::State& state) {
  const std::vector<std::uint8_t> key(kFrameKeyBytes, 0x42);
  for (auto _ : state) {
    AES_Class aes;
    aes.Gkey(kFrameBlockWords, kFrameKeyWords, key);
    benchmark::DoNotOptimize(aes.DecryptionKeys().data());
  }
}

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

// The cipher stages' own per-piece work, keyed once per password.
void BM_LineEncoder(benchmark::State& state) {
  const std::string piece = Piece();
  LineEncoder encoder(kPassword);
  std::string line;
  for (auto _ : state) {
    encoder.Encode(piece, line);
    benchmark::DoNotOptimize(line.data());
  }
  Processed(state);
}

void BM_LineDecoder(benchmark::State& state) {
  const std::string line = Str2Hex(strEncrypt(Piece(), kPassword));
  LineDecoder decoder(kPassword);
  std::string piece;
  for (auto _ : state) {
    if (!decoder.Decode(line, piece)) state.SkipWithError("line refused");
    benchmark::DoNotOptimize(piece.data());
  }
  Processed(state);
}

void BM_StrictHex2Str(benchmark::State& state) {
  const std::string line = Str2Hex(strEncrypt(Piece(), kPassword));
  std::string bytes;
  for (auto _ : state) {
    benchmark::DoNotOptimize(StrictHex2Str(line, bytes));
  }
  Processed(state);
}

// Registers each path-dependent benchmark once per available path; the
// path is forced for the whole of its run.
const bool kRegistered = [] {
  const struct {
    const char* name;
    void (*run)(benchmark::State&);
  } benches[] = {
      {"BM_EncryptBlocks", BM_Blocks<false>},
      {"BM_DecryptBlocks", BM_Blocks<true>},
      {"BM_EncryptData", BM_EncryptData},
      {"BM_DecryptData", BM_DecryptData},
      {"BM_LineEncoder", BM_LineEncoder},
      {"BM_LineDecoder", BM_LineDecoder},
      {"BM_StrEncryptStr2Hex", BM_StrEncryptStr2Hex},
      {"BM_Hex2StrStrDecrypt", BM_Hex2StrStrDecrypt},
      {"BM_Str2Hex", BM_Str2Hex},
      {"BM_Hex2Str", BM_Hex2Str},
      {"BM_StrictHex2Str", BM_StrictHex2Str},
      {"BM_Gkey", BM_Gkey},
  };
  for (const auto& bench : benches) {
    for (CipherPath path : {CipherPath::kPortable, CipherPath::kAesNi, CipherPath::kVaes512}) {
      if (!CipherPathAvailable(path)) continue;
      const std::string name = std::string(bench.name) + "/" + CipherPathName(path);
      benchmark::RegisterBenchmark(name.c_str(), [run = bench.run, path](benchmark::State& state) {
        ScopedCipherPath use(path);
        run(state);
      });
    }
  }
  return true;
}();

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
