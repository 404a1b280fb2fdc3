// Which method encoded a file, found from the file itself when decoding
// without a chosen method.
//
// The two layouts cannot be mistaken for each other: a cipher-layout file
// (Method 2 and 3) holds only hexadecimal digits and line ends, never the
// "|" that opens a swap layout's tail record (Method 1). A Method 1 file
// whose content is hexadecimal text still ends in its tail record and is
// found by it. Method 2 and 3 write the same kind of lines; only the method
// field of the enciphered header tells them apart, so the password is needed
// for them and for them only.
//
// Both functions read a bounded part of the file (its first line up to the
// longest line the writer makes, and its last kTailWindow bytes), never the
// whole file, and throw RunError when the file cannot be read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zelmar::engine {

enum class LayoutKind {
  kSwap,     // the tail record parses and fits the file's length: Method 1
  kCipher,   // lines of hexadecimal digits: Method 2 or 3, see CipherLayoutMethod
  kUnknown,  // neither: empty, damaged beyond recognition, or not encoded
};

// The layout of the file at `path`, without a password.
//
// kSwap when the text after the last "|" among the last kTailWindow bytes
// is a tail record whose piece-length field is a number, whose size field
// is present and equals three times the body's length (the file's length
// less the "|" and the record), whose checksum field is a number, whose
// extension is a file-name part, and whose piece length is 1 to
// kSwapBufferSize when the body is not empty.
// kCipher when the first line (ended by "\r\n", "\r" or "\n", or by the end
// of the file) is a non-empty run of hexadecimal digits whose length is a
// multiple of 64 and at most kMaxCipherLineLength, and the last kTailWindow
// bytes hold only hexadecimal digits and line ends.
// kUnknown otherwise, an empty file included.
LayoutKind DetectLayout(const std::string& path);

// The method field, 2 or 3, of the header of the cipher-layout file at
// `path` deciphered with `password` (Windows-1251 bytes). nullopt when the
// first line is not a line the writer makes (see DetectLayout), does not
// decipher under the password (a wrong password, a damaged line), or the
// header is not one the writer makes: fewer than five fields, or a method
// field that is not exactly 2 or 3.
std::optional<std::int16_t> CipherLayoutMethod(const std::string& path,
                                               const std::string& password);

}  // namespace zelmar::engine
