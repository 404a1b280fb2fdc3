/*
 * Turns one hexadecimal cipher line back into its piece, using a cipher keyed once in the
 * constructor and a byte buffer reused from call to call. Decode checks the line's shape, decodes
 * the hexadecimal strictly into bytes_, and decrypts every block in place. It then checks the
 * length field and the zero padding before copying the piece out.
 */
#include "cipher/line_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "cipher/framing.h"
#include "cipher/hex_codec.h"

namespace zelmar::cipher {

LineDecoder::LineDecoder(std::string_view password) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(password.data()),
                                            password.size());
  cipher_.Gkey(kFrameBlockWords, kFrameKeyWords, FramingKey(bytes));
}

bool LineDecoder::Decode(std::string_view line, std::string& piece) {
  // Each 32-byte block is 64 digits.
  if (line.empty() || line.size() % (2 * kFrameBlockBytes) != 0) return false;
  if (!StrictHex2Str(line, bytes_)) return false;
  auto* framed = reinterpret_cast<std::uint8_t*>(bytes_.data());
  const std::span<std::uint8_t> data(framed, bytes_.size());
  cipher_.DecryptBlocks(data);
  const std::uint32_t n =
      static_cast<std::uint32_t>(framed[0]) | static_cast<std::uint32_t>(framed[1]) << 8 |
      static_cast<std::uint32_t>(framed[2]) << 16 | static_cast<std::uint32_t>(framed[3]) << 24;
  // n is tested against kMaxFramedMessage first so that FramedLength gets its precondition. The
  // size must match exactly: n = 40 needs 64 bytes, so a 96-byte line is refused.
  if (n == 0 || n > kMaxFramedMessage || FramedLength(n) != data.size()) return false;
  const auto padding = data.subspan(kFrameLengthBytes + n);
  // A nonzero padding byte means damage, because the writer always zero-fills the padding.
  if (std::any_of(padding.begin(), padding.end(), [](std::uint8_t b) { return b != 0; })) {
    return false;
  }
  piece.assign(bytes_.data() + kFrameLengthBytes, n);
  return true;
}

}  // namespace zelmar::cipher
