// The hexadecimal codec of the cipher lines: two digits per byte, most
// significant first, digits 0-9 and A-F, no prefix, no separators.
#pragma once

#include <string>
#include <string_view>

namespace zelmar::cipher {

// Two upper-case hexadecimal digits for each byte of text; "" for "".
// Never throws but for memory.
std::string Str2Hex(std::string_view text);

// The same digits into `hex`, replacing its content and reusing its
// storage. text must not overlap hex. Never throws but for memory.
void Str2Hex(std::string_view text, std::string& hex);

// One byte for each pair of characters of text, read as a hexadecimal
// number: digits 0-9, A-F and a-f; reading stops at the first character that
// is not a digit, so "1G" gives 0x01 and a pair that does not start with a
// digit ("G1") gives 0x00. A text of odd length gives a last byte from its
// single last character ("ABC" gives 0xAB 0x0C). There is no failure result:
// damage surfaces when strDecrypt rejects the bytes. Never throws but for
// memory.
std::string Hex2Str(std::string_view text);

// The strict reading of a line the writer made: true, with one byte per
// pair of text in `bytes` (its storage reused), only when text has an even
// length and every character is a hexadecimal digit (either case). On false
// `bytes` holds no meaningful value. Never throws but for memory.
bool StrictHex2Str(std::string_view text, std::string& bytes);

}  // namespace zelmar::cipher
