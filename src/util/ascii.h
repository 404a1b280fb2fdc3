// ASCII-only text helpers for the names and numbers of the files the program
// reads ("Settings.ini", file extensions). They never consult the locale and
// leave every byte above 127 as it is, so a Windows-1251 letter is never
// folded or trimmed.
#pragma once

#include <cstddef>
#include <string_view>

namespace zelmar::util {

// The blanks trimmed from names and values: space, tab and the line and
// page breaks.
inline constexpr std::string_view kAsciiBlanks = " \t\r\n\v\f";

// `text` without its leading and trailing kAsciiBlanks; a view into `text`.
constexpr std::string_view TrimAscii(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kAsciiBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kAsciiBlanks);
  return text.substr(first, last - first + 1);
}

// `c` with A-Z lowered; every other byte unchanged.
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether a and b are equal when A-Z and a-z are taken as the same letters.
constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace zelmar::util
