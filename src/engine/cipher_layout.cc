/*
 * Builds and reads back the cipher layout's header text. MakeCipherHeader joins the extension,
 * size, method and piece length behind separators, and ParseCipherHeader splits them again,
 * keeping the size as text and turning a bad piece length into nullopt.
 */
#include "engine/cipher_layout.h"

#include <cmath>
#include <vector>

#include "engine/swap_layout.h"
#include "platform/run_error.h"

namespace zelmar::engine {
namespace {

std::optional<std::int16_t> ReadPieceLen(std::string_view field) {
  double value = 0;
  try {
    value = std::nearbyint(ParseTailNumber(field));
  } catch (const platform::RunError&) {
    return std::nullopt;
  }
  // The negated test also rejects NaN, since every comparison with it is false; for example 0 or
  // 10001 gives nullopt.
  if (!(value >= 1 && value <= kMaxCipherPieceLen)) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

}  // namespace

std::string MakeCipherHeader(std::string_view stored_ext, std::int64_t size, std::int16_t Method,
                             std::int16_t cipher_piece_len) {
  // Opening with the separator leaves field 0 empty, so the extension is field 1.
  std::string header(1, kHeaderFieldSeparator);
  header += stored_ext;
  header += kHeaderFieldSeparator;
  header += std::to_string(size);
  header += kHeaderFieldSeparator;
  header += std::to_string(Method);
  header += kHeaderFieldSeparator;
  header += std::to_string(cipher_piece_len);
  header += "\\1";
  return header;
}

CipherHeader ParseCipherHeader(std::string_view text) {
  const std::vector<std::string_view> fields = SplitFields(text, kHeaderFieldSeparator);
  if (fields.size() < kHeaderFields) {
    throw platform::RunError(platform::ErrorNumber::kSubscriptOutOfRange);
  }
  CipherHeader header;
  header.stored_ext = std::string(fields[1]);
  header.size_field = std::string(fields[2]);
  // Unlike field 4, a parse error here is not caught and reaches the caller.
  header.method = ParseTailNumber(fields[3]);
  header.piece_len = ReadPieceLen(fields[4]);
  return header;
}

}  // namespace zelmar::engine
