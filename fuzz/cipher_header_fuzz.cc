// The deciphered header line of a .zlm file. Its parser either throws the
// run-time error it promises or returns a header whose piece length, when
// present, is one a reader may use.
#include <cstddef>
#include <cstdint>

#include "engine/cipher_layout.h"
#include "fuzz_input.h"
#include "platform/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelmar;
  fuzz::FuzzInput in(data, size);
  try {
    const engine::CipherHeader header = engine::ParseCipherHeader(in.Rest());
    if (header.piece_len && (*header.piece_len < 1 || *header.piece_len > engine::kMaxCipherPieceLen)) {
      fuzz::Fail();
    }
  } catch (const platform::RunError& error) {
    if (error.number() != platform::ErrorNumber::kSubscriptOutOfRange &&
        error.number() != platform::ErrorNumber::kTypeMismatch) {
      fuzz::Fail();
    }
  }
  return 0;
}
