// The swap layout: the file a Method 1 encoding writes, and the content the
// cipher lines of a Method 3 file carry. This byte format is fixed; files
// written by earlier versions must keep decoding.
//
//   position 1                         size   size+1
//   | body: the content, piece by piece |  "|"  | tail record (no terminator) |
//
//   body   : the content cut from its first byte into pieces of
//            swap_piece_len bytes (the last may be shorter); in each piece
//            the bytes at piece positions 1<->2, 3<->4, ... are exchanged
//            (an odd last byte, and a 1-byte piece, stay as they are).
//   tail   : "." ext "\" crc_sum*17 "\" swap_piece_len*13 "\" size*3 "\1"
//            ext     the source's extension without its dot, Windows-1251
//                    bytes (may be empty: the field is then just ".")
//            crc_sum the sum of the content's byte values, without those of
//                    1-byte pieces
//            numbers decimal digits only: no sign, grouping or fraction
//
//   Example: a.txt holding "abcde", one piece of 5:
//            "badce|.txt\8415\65\15\1" (23 bytes).
//
// A reader finds the tail as the text after the last "|" near the end of the
// file, so "|" and "\" inside the body do not disturb it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelmar::engine {

inline constexpr char kSwapSeparator = '|';
inline constexpr char kTailFieldSeparator = '\\';
inline constexpr int kCrcFactor = 17;
inline constexpr int kPieceLenFactor = 13;
inline constexpr int kSizeFactor = 3;
// The longest piece (the classic read buffer's size): a tail record that
// gives a longer one is rejected.
inline constexpr std::int32_t kSwapBufferSize = 1000;
// How many bytes at the end of a file are searched for the tail. Writers put
// the "|" at most about 300 bytes from the end (an extension is at most 255
// bytes); older readers searched only 100.
inline constexpr std::int64_t kTailWindow = 512;

// The fields of a record: `text` split at every `separator` (one field more
// than there are separators; "" gives one empty field). Shared by the tail
// record and the cipher header.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// "|" followed by the tail record for content of `size` bytes. `stored_ext`
// is the Windows-1251 extension (see StoredExtension).
std::string MakeTailRecord(std::string_view stored_ext, double crc_sum, std::int32_t swap_piece_len,
                           std::int64_t size);

// A tail record as read back.
struct TailRecord {
  std::string stored_ext;                 // field 0 after its last "." (Windows-1251 bytes)
  std::int64_t piece_len;                 // round-half-to-even(field 2 / 13)
  std::string crc_field;                  // field 1 as written (crc_sum * 17)
  std::optional<std::string> size_field;  // field 3 as written (size * 3)
  std::int64_t content_size;              // the body's length: file length - tail - 1
};

// Reads the tail of a swap-layout file of `file_length` bytes, given its
// last min(kTailWindow, file_length) bytes. nullopt (the file is rejected)
// when there is no "|" among them or the text after the last "|" has fewer
// than three fields. Throws RunError 13 when field 2 is not a number.
std::optional<TailRecord> ParseTailRecord(std::string_view last_bytes, std::int64_t file_length);

// A number field of the tail: optional spaces around an optional sign and a
// decimal number. Throws RunError 13 ("Несоответствие типа") otherwise.
double ParseTailNumber(std::string_view text);

// Field 1 or 3 as the checksum comparison reads it: every " " and "\r\n"
// removed, then read as a number.
double ParseCleanedTailNumber(std::string_view text);

}  // namespace zelmar::engine
