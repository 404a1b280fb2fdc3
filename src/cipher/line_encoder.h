// The writer of cipher lines: one piece of a file to the hexadecimal line
// the cipher layout stores for it, the counterpart of LineDecoder.
//
// Encode gives exactly Str2Hex(strEncrypt(piece, password)): the piece
// framed (length field, bytes, zero padding to whole 32-byte blocks),
// enciphered block by block, two upper-case digits per byte.
//
// Keyed once for its password; the framing buffer and the line's storage
// are reused, so encoding a file allocates nothing per line once the
// first line of the largest size is written. One caller at a time;
// separate instances are independent.
#pragma once

#include <string>
#include <string_view>

#include "cipher/aes_class.h"

namespace zelmar::cipher {

class LineEncoder {
 public:
  // Keys the cipher as the framing does: the first 32 bytes of password,
  // zero-filled when shorter.
  explicit LineEncoder(std::string_view password);

  // Replaces the content of `line` (its storage reused) with the line of
  // `piece`: 64·⌈(piece.size() + 4) / 32⌉ digits. An empty piece gives the
  // one block that carries the length 0, as strEncrypt does.
  // Precondition: piece.size() <= kMaxFramedMessage. Never throws but for
  // memory.
  void Encode(std::string_view piece, std::string& line);

 private:
  AES_Class cipher_;
  std::string framed_;
};

}  // namespace zelmar::cipher
