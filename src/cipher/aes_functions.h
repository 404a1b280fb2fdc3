// AES_Functions: the string cipher the cipher stages call once per piece.
//
//   encoding a piece: line  = Str2Hex(strEncrypt(piece, password))
//   decoding a line:  piece = strDecrypt(Hex2Str(line), password)
//
// Texts are byte strings, one char per byte (pieces of file content,
// passwords in Windows-1251); nothing is converted. Each call keys a fresh
// AES_Class of its own, so no state passes from one call to the next and
// calls on different threads do not interfere.
#pragma once

#include <string>
#include <string_view>

#include "cipher/hex_codec.h"
#include "platform/dialogs.h"

namespace zelmar::cipher {

// The framed ciphertext of text under password (framing.h): one char per
// byte, 32·⌈(text.size() + 4) / 32⌉ of them. Empty when EncryptData fails
// (only for a text over 2^31 - 36 bytes or out of memory); the overload
// with dialogs lets EncryptData show its error report, the other is silent.
// Never throws.
std::string strEncrypt(std::string_view text, std::string_view password);
std::string strEncrypt(std::string_view text, std::string_view password,
                       platform::Dialogs& dialogs);

// The text framed in the ciphertext text under password. Empty, silently,
// for a wrong password (almost always), a ciphertext that is empty or not a
// multiple of 32 bytes, or a framed text of zero bytes: the caller treats
// empty as failure. Never throws, never reports.
std::string strDecrypt(std::string_view text, std::string_view password);

}  // namespace zelmar::cipher
