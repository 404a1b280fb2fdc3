// The cipher layout: the file a Method 2 encoding writes, and the outer form
// of a Method 3 file, whose lines carry a swap-layout file. This byte format
// is fixed; files written by earlier versions must keep decoding.
//
//   line 1    Str2Hex(strEncrypt(header text, Password))   "\r\n"
//   line 2    Str2Hex(strEncrypt(piece 1, Password))       "\r\n"
//   ...
//   line n+1  Str2Hex(strEncrypt(piece n, Password))       "\r\n"
//
//   header text: "\" ext "\" size "\" Method "\" cipher_piece_len "\1"
//                 |    |        |        |           |             |
//     field       0    1        2        3           4             5
//                 ""   the source's extension without its dot,
//                      Windows-1251 bytes (may be empty)
//                           the source's size in bytes (with Method 3
//                           the encoded file's, not the swap layout's)
//                                    "2" or "3"
//                                                "10000"
//                                                              "1"
//   pieces:  the stage input (the source with Method 2, its swap-layout
//            file with Method 3) cut into pieces of cipher_piece_len =
//            10000 bytes, the last possibly shorter; no line for an empty
//            input, so an empty source gives the header line alone.
//   lines:   upper-case hexadecimal digits, two per byte of the framed
//            ciphertext (cipher/framing.h): a piece of n bytes gives
//            64 * ceil((n + 4) / 32) digits, a full piece 20032.
//   numbers: decimal digits only: no sign, grouping or fraction.
//
// Reading: line k after the header is deciphered into position
// (k - 1) * cipher_piece_len + 1 of the output; an empty line writes
// nothing but still takes up its position.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelmar::engine {

inline constexpr char kHeaderFieldSeparator = '\\';
// The piece length the writer uses, and the largest a reader accepts: a
// longer one would only serve to place pieces at absurd positions.
inline constexpr std::int16_t kMaxCipherPieceLen = 10000;
// The longest line the writer makes: a full piece framed (4-byte length,
// zero-filled to 32-byte blocks) at two hexadecimal digits a byte. A header
// line is far shorter. A longer line is damage, and is refused before it
// fills memory.
inline constexpr std::size_t kMaxCipherLineLength = 64 * ((kMaxCipherPieceLen + 4 + 31) / 32);
// The header has at least these fields (0 to 4).
inline constexpr std::size_t kHeaderFields = 5;

// The header text for a source of `size` bytes with Windows-1251 extension
// `stored_ext` (see stored_extension.h).
std::string MakeCipherHeader(std::string_view stored_ext, std::int64_t size, std::int16_t Method,
                             std::int16_t cipher_piece_len);

// A deciphered header as read back.
struct CipherHeader {
  std::string stored_ext;  // field 1, Windows-1251 bytes
  std::string size_field;  // field 2 as written; read as a number only when needed
  double method = 0;       // field 3 as a number
  // Field 4 rounded half to even when it is a number from 1 to
  // kMaxCipherPieceLen; nullopt otherwise (the file is then rejected).
  std::optional<std::int16_t> piece_len;
};

// Splits a deciphered header text. Throws RunError 9 ("Индекс выходит за
// пределы допустимого диапазона") when it has fewer than five fields and
// RunError 13 ("Несоответствие типа") when field 3 is not a number.
CipherHeader ParseCipherHeader(std::string_view text);

}  // namespace zelmar::engine
