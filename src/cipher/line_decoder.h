// The strict reader of cipher lines: one hexadecimal line of the cipher
// layout back to the piece it carries.
//
// It accepts exactly the lines the writer makes, Str2Hex(strEncrypt(piece,
// password)) for a piece of 1 or more bytes, and returns the same piece as
// strDecrypt(Hex2Str(line), password). Where strDecrypt looks only at the
// length field, this reader also rejects:
//  - a line that is empty, of a length that is not a multiple of 64 digits,
//    or holds a character that is not a hexadecimal digit;
//  - a ciphertext longer than the framing of its length needs (blocks
//    appended to a line);
//  - padding bytes that are not all zero (the writer always zero-fills them,
//    so damage anywhere in the last block shows here).
//
// Keyed once for its password; the buffers are reused from line to line, so
// decoding a file allocates nothing per line once the first line is read.
// One caller at a time.
#pragma once

#include <string>
#include <string_view>

#include "cipher/aes_class.h"

namespace zelmar::cipher {

class LineDecoder {
 public:
  // Keys the cipher as the framing does: the first 32 bytes of password,
  // zero-filled when shorter.
  explicit LineDecoder(std::string_view password);

  // The piece carried by `line` in `piece` (its storage reused): true when
  // the line is well formed and deciphers under the password; false
  // otherwise (`piece` then holds no meaningful value). Never throws but
  // for memory.
  bool Decode(std::string_view line, std::string& piece);

 private:
  AES_Class cipher_;
  std::string bytes_;
};

}  // namespace zelmar::cipher
