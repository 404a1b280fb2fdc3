#include "engine/method_detection.h"

#include <algorithm>

#include "cipher/line_decoder.h"
#include "engine/cipher_layout.h"
#include "engine/stored_extension.h"
#include "engine/swap_layout.h"
#include "engine/work_codes.h"
#include "platform/binary_file.h"
#include "platform/run_error.h"

namespace zelmar::engine {
namespace {

// Hexadecimal digits per cipher block: every line is a whole number of them.
constexpr std::size_t kLineGranule = 64;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Up to `count` bytes from 1-based position `pos` of `reader`.
std::string ReadAt(platform::BinaryReader& reader, std::int64_t pos, std::int64_t count) {
  std::string bytes(static_cast<std::size_t>(count), '\0');
  bytes.resize(reader.Read(pos, bytes));
  return bytes;
}

// The file's last min(length, kTailWindow) bytes.
std::string LastBytes(platform::BinaryReader& reader, std::int64_t length) {
  const std::int64_t window = std::min(length, kTailWindow);
  return ReadAt(reader, length - window + 1, window);
}

// The first line of the file when it can be a line of the cipher layout:
// digits only, a whole number of blocks, no longer than the writer makes.
// Reads at most the longest line and its terminator.
std::optional<std::string> FirstCipherLine(platform::BinaryReader& reader, std::int64_t length) {
  const auto limit = static_cast<std::int64_t>(kMaxCipherLineLength + 2);
  std::string head = ReadAt(reader, 1, std::min(length, limit));
  const std::size_t end = std::find_if(head.begin(), head.end(), IsLineEnd) - head.begin();
  // No terminator within reach of a longer file: a line longer than any the
  // writer makes.
  if (end == head.size() && length > static_cast<std::int64_t>(head.size())) return std::nullopt;
  head.resize(end);
  if (head.empty() || head.size() > kMaxCipherLineLength || head.size() % kLineGranule != 0 ||
      !std::all_of(head.begin(), head.end(), IsHexDigit)) {
    return std::nullopt;
  }
  return head;
}

bool TailFitsFile(std::string_view last_bytes, std::int64_t length) {
  try {
    const std::optional<TailRecord> tail = ParseTailRecord(last_bytes, length);
    if (!tail || tail->content_size < 0 || !tail->size_field) return false;
    if (tail->content_size > 0 && (tail->piece_len < 1 || tail->piece_len > kSwapBufferSize)) {
      return false;
    }
    if (!FromStoredExtension(tail->stored_ext)) return false;
    ParseCleanedTailNumber(tail->crc_field);
    return ParseCleanedTailNumber(*tail->size_field) ==
           static_cast<double>(tail->content_size) * kSizeFactor;
  } catch (const platform::RunError&) {
    // A field that is not a number: not a record the writer makes.
    return false;
  }
}

}  // namespace

LayoutKind DetectLayout(const std::string& path) {
  platform::BinaryReader reader(path, 0);
  const std::int64_t length = reader.Length();
  if (length == 0) return LayoutKind::kUnknown;
  const std::string last = LastBytes(reader, length);
  if (TailFitsFile(last, length)) return LayoutKind::kSwap;
  const bool only_lines =
      std::all_of(last.begin(), last.end(), [](char c) { return IsHexDigit(c) || IsLineEnd(c); });
  if (only_lines && FirstCipherLine(reader, length)) return LayoutKind::kCipher;
  return LayoutKind::kUnknown;
}

std::optional<std::int16_t> CipherLayoutMethod(const std::string& path,
                                               const std::string& password) {
  platform::BinaryReader reader(path, 0);
  const std::optional<std::string> line = FirstCipherLine(reader, reader.Length());
  if (!line) return std::nullopt;
  cipher::LineDecoder decoder(password);
  std::string text;
  if (!decoder.Decode(*line, text)) return std::nullopt;
  double method = 0;
  try {
    method = ParseCipherHeader(text).method;
  } catch (const platform::RunError&) {
    return std::nullopt;
  }
  if (method == kMethodCipher) return kMethodCipher;
  if (method == kMethodCombo) return kMethodCombo;
  return std::nullopt;
}

}  // namespace zelmar::engine
