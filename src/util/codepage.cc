/*
 * Converts between UTF-8 and Windows-1251 with iconv, carrying the unassigned byte 0x98 through as
 * U+0098 in both directions: the input is split at each occurrence, the pieces between are
 * converted by iconv and the marker is appended by hand.
 */
#include "util/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace zelmar::util {
namespace {

// One iconv conversion; nullopt when the input cannot be converted.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view input) {
  iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  // A Windows-1251 byte becomes at most three UTF-8 bytes and UTF-8 never grows into Windows-1251,
  // so four bytes per input byte plus four leave room for the whole output.
  std::string output(input.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(input.data());
  std::size_t in_left = input.size();
  char* out = output.data();
  std::size_t out_left = output.size();
  const std::size_t rc = ::iconv(cd, &in, &in_left, &out, &out_left);
  // The second call flushes any pending output; its failure fails the conversion.
  const std::size_t flushed = ::iconv(cd, nullptr, nullptr, &out, &out_left);
  ::iconv_close(cd);
  // in_left above zero means some input was left unconverted.
  if (rc == static_cast<std::size_t>(-1) || flushed == static_cast<std::size_t>(-1) ||
      in_left != 0) {
    return std::nullopt;
  }
  output.resize(output.size() - out_left);
  return output;
}

}  // namespace

std::optional<std::string> Utf8ToCp1251(std::string_view utf8) {
  // U+0098 stands for the unassigned byte 0x98 (see Cp1251ToUtf8).
  std::string result;
  std::size_t start = 0;
  for (;;) {
    const std::size_t mark = utf8.find("\xC2\x98", start);
    // When mark is npos, mark - start is still huge and substr takes the rest. For "a\xC2\x98b",
    // "a" is converted, 0x98 appended, start moves to 3 and "b" is converted.
    auto part = Convert("CP1251", "UTF-8", utf8.substr(start, mark - start));
    if (!part) return std::nullopt;
    result += *part;
    if (mark == std::string_view::npos) return result;
    result += '\x98';
    start = mark + 2;
  }
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string result;
  std::size_t start = 0;
  for (;;) {
    const std::size_t mark = cp1251.find('\x98', start);
    auto part = Convert("UTF-8", "CP1251", cp1251.substr(start, mark - start));
    // Unlike Utf8ToCp1251, a failure here throws instead of giving nullopt.
    if (!part) throw std::runtime_error("CP1251 conversion failed");
    result += *part;
    if (mark == std::string_view::npos) return result;
    result += "\xC2\x98";
    start = mark + 1;
  }
}

// The text is valid when iconv converts it to UTF-8 without an error or leftover input.
bool IsValidUtf8(std::string_view text) { return Convert("UTF-8", "UTF-8", text).has_value(); }

}  // namespace zelmar::util
