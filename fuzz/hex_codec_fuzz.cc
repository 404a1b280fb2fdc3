// The hexadecimal codec on untrusted text. Every cipher path the processor
// offers reads and writes the same bytes as the portable code; the strict
// reader accepts a text only when the lenient one reads the same bytes from
// it; and digits the writer made read back to the bytes they came from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cipher/cipher_path.h"
#include "cipher/hex_codec.h"
#include "fuzz_input.h"

namespace {

using zelmar::cipher::CipherPath;

constexpr CipherPath kPaths[] = {CipherPath::kPortable, CipherPath::kAesNi, CipherPath::kVaes512};

struct Readings {
  std::string lenient;
  bool strict_ok = false;
  std::string strict;
  std::string written;
};

Readings ReadAndWrite(std::string_view text) {
  using namespace zelmar::cipher;
  Readings r;
  r.lenient = Hex2Str(text);
  r.strict_ok = StrictHex2Str(text, r.strict);
  r.written = Str2Hex(text);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelmar;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  Readings portable;
  {
    cipher::ScopedCipherPath path(CipherPath::kPortable);
    portable = ReadAndWrite(text);
  }
  if (portable.strict_ok && portable.strict != portable.lenient) fuzz::Fail();
  std::string back;
  if (!cipher::StrictHex2Str(portable.written, back) || back != text) fuzz::Fail();

  for (const CipherPath p : kPaths) {
    if (p == CipherPath::kPortable || !cipher::CipherPathAvailable(p)) continue;
    cipher::ScopedCipherPath path(p);
    const Readings wide = ReadAndWrite(text);
    if (wide.lenient != portable.lenient || wide.strict_ok != portable.strict_ok ||
        wide.written != portable.written) {
      fuzz::Fail();
    }
    if (wide.strict_ok && wide.strict != portable.strict) fuzz::Fail();
  }
  return 0;
}
