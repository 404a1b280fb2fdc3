// A cipher line of a .zlm file as the strict reader takes it. Whatever the
// bytes, the reader returns; when it accepts a line, the lenient path that
// older files were read with gives the same piece, and the writer makes the
// same line from that piece.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "cipher/aes_functions.h"
#include "cipher/hex_codec.h"
#include "cipher/line_decoder.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelmar;
  fuzz::FuzzInput in(data, size);
  const std::string password(in.Take(in.Byte() % 40));
  const std::string line(in.Rest());

  cipher::LineDecoder decoder(password);
  std::string piece;
  if (!decoder.Decode(line, piece)) return 0;
  if (cipher::strDecrypt(cipher::Hex2Str(line), password) != piece) fuzz::Fail();
  std::string upper = line;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (cipher::Str2Hex(cipher::strEncrypt(piece, password)) != upper) fuzz::Fail();
  return 0;
}
