/*
 * Frames and enciphers one piece into a hexadecimal line, using a cipher keyed once in the
 * constructor and a framing buffer reused between calls. Encode writes the length, the bytes and
 * the zero padding into framed_, enciphers the blocks in place, then writes the hexadecimal into
 * the caller's line.
 */
#include "cipher/line_encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "cipher/framing.h"
#include "cipher/hex_codec.h"

namespace zelmar::cipher {

LineEncoder::LineEncoder(std::string_view password) {
  std::array<std::uint8_t, kFrameKeyBytes> key{};
  // Applies the same rule as FramingKey: the first 32 bytes of the password, with zeros after
  // them.
  std::copy_n(password.begin(), std::min(password.size(), key.size()), key.begin());
  cipher_.Gkey(kFrameBlockWords, kFrameKeyWords, key);
}

void LineEncoder::Encode(std::string_view piece, std::string& line) {
  const std::size_t n = piece.size();
  const std::size_t framed_size = FramedLength(n);
  // resize keeps the capacity; only the bytes past the piece need zeroing.
  framed_.resize(framed_size);
  auto* framed = reinterpret_cast<std::uint8_t*>(framed_.data());
  const auto length = static_cast<std::uint32_t>(n);
  for (std::size_t i = 0; i < kFrameLengthBytes; ++i) {
    framed[i] = static_cast<std::uint8_t>(length >> (8 * i));
  }
  if (n != 0) std::memcpy(framed + kFrameLengthBytes, piece.data(), n);
  // framed_ may still hold bytes from a longer earlier piece, so the padding is zeroed on every
  // call; for n = 0, bytes 4 to 31 are cleared.
  std::memset(framed + kFrameLengthBytes + n, 0, framed_size - kFrameLengthBytes - n);
  cipher_.EncryptBlocks(std::span<std::uint8_t>(framed, framed_size));
  Str2Hex(framed_, line);
}

}  // namespace zelmar::cipher
