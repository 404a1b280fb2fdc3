/*
 * Writes and reads the swap layout's tail record. MakeTailRecord joins the scaled fields with "\".
 * ParseTailRecord takes the text after the last "|" in the final bytes, splits it with SplitFields
 * and reads the piece length with ParseTailNumber. ParseTailNumber throws a type-mismatch RunError
 * for anything but a plain decimal number.
 */
#include "engine/swap_layout.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/run_error.h"
#include "util/file_functions.h"

namespace zelmar::engine {
namespace {

[[noreturn]] void TypeMismatch() { throw platform::RunError(platform::ErrorNumber::kTypeMismatch); }

}  // namespace

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t at = text.find(separator);
    fields.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return fields;
    // Each separator ends a field, so "a\" gives "a" and "", and the text after the last separator
    // is always the final field.
    text.remove_prefix(at + 1);
  }
}

std::string MakeTailRecord(std::string_view stored_ext, double crc_sum, std::int32_t swap_piece_len,
                           std::int64_t size) {
  const auto crc = static_cast<std::int64_t>(crc_sum);
  std::string tail = "|.";
  tail += stored_ext;
  tail += kTailFieldSeparator;
  // For "abcde" in one piece of 5, the byte sum 495 gives 8415, the piece field is 65 and the size
  // field 15.
  tail += std::to_string(crc * kCrcFactor);
  tail += kTailFieldSeparator;
  tail += std::to_string(static_cast<std::int64_t>(swap_piece_len) * kPieceLenFactor);
  tail += kTailFieldSeparator;
  tail += std::to_string(size * kSizeFactor);
  tail += "\\1";
  return tail;
}

double ParseTailNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // std::from_chars rejects a leading plus, so it is dropped here; a minus stays and parses as a
  // negative value.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Only a plain decimal number: no "inf", "nan" or hexadecimal forms.
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
    TypeMismatch();
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "1.2.3" passes the character check but parses only "1.2", leaving the end short of the text,
  // so it fails too.
  if (ec != std::errc() || end != text.data() + text.size()) TypeMismatch();
  return value;
}

double ParseCleanedTailNumber(std::string_view text) {
  std::string cleaned;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    cleaned += text[i];
  }
  return ParseTailNumber(cleaned);
}

std::optional<TailRecord> ParseTailRecord(std::string_view last_bytes, std::int64_t file_length) {
  const std::size_t bar = last_bytes.rfind(kSwapSeparator);
  if (bar == std::string_view::npos) return std::nullopt;
  const std::string_view kept = last_bytes.substr(bar + 1);
  const std::vector<std::string_view> fields = SplitFields(kept, kTailFieldSeparator);
  if (fields.size() < 3) return std::nullopt;
  TailRecord record;
  record.stored_ext = util::Get_Extension(fields[0])[0];
  // Under the default rounding mode this rounds to nearest, so 65 gives 5 and an off-by-one 66
  // also gives 5.
  const double piece = std::nearbyint(ParseTailNumber(fields[2]) / kPieceLenFactor);
  // Out-of-range lengths are rejected by the caller; keep them recognisable.
  record.piece_len = std::fabs(piece) < 1e15 ? static_cast<std::int64_t>(piece) : -1;
  record.crc_field = std::string(fields[1]);
  if (fields.size() > 3) record.size_field = std::string(fields[3]);
  // In the 23-byte example the kept text is 17 bytes, so the body is 23 - 17 - 1 = 5 bytes, the
  // "|" excluded.
  record.content_size = file_length - static_cast<std::int64_t>(kept.size()) - 1;
  return record;
}

}  // namespace zelmar::engine
