/*
 * Splits profile text into lines that keep their own line ends, finds the first section of a given
 * name and the first line of a key in it, and rebuilds the text with one line replaced or added.
 * FindProfileValue and SetProfileValue both go through SplitLines and FindSection, so reading and
 * writing always agree on which section and which key line count. FirstCharacters, helped by
 * SequenceLength, shortens a value to a count of characters without splitting a valid UTF-8
 * sequence.
 */
#include "settings/profile_text.h"

#include <vector>

#include "util/ascii.h"

namespace zelmar::settings {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
using util::TrimAscii;

// Both names are trimmed, so " Main " in the file matches "main" asked for.
bool SameName(std::string_view a, std::string_view b) {
  return util::EqualsIgnoringAsciiCase(TrimAscii(a), TrimAscii(b));
}

// Keeping each line's end lets SetProfileValue give back every unchanged line byte for byte.
struct Line {
  std::string_view text;  // without its line end
  std::string_view end;   // "\n", "\r\n" or "" for a last line without one
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  // An empty text gives no lines, and a text ending in "\n" gives no empty last line, because the
  // loop stops as soon as the rest is empty.
  while (!text.empty()) {
    std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) {
      lines.push_back({text, {}});
      break;
    }
    // For "ab\r\n", newline is 3 and text[2] is '\r', so text_len is 2: text "ab", end "\r\n". The
    // newline > 0 test keeps a bare "\n" at index 0 from reading before the start.
    std::size_t text_len = newline > 0 && text[newline - 1] == '\r' ? newline - 1 : newline;
    lines.push_back({text.substr(0, text_len), text.substr(text_len, newline + 1 - text_len)});
    text.remove_prefix(newline + 1);
  }
  return lines;
}

// The section name of a header line, nullopt for any other line.
std::optional<std::string_view> HeaderName(std::string_view line) {
  line = TrimAscii(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  // "[ Main ] ; note" gives "Main"; a header without "]" takes the rest of the line, because find
  // gives npos and substr then keeps everything.
  return TrimAscii(line.substr(0, line.find(']')));
}

// The key of a "key=value" line, nullopt for a line without "=".
std::optional<std::string_view> KeyName(std::string_view line) {
  // Only the first "=" splits, so a value may itself hold "=".
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return TrimAscii(line.substr(0, equals));
}

bool IsKeyLine(std::string_view line, std::string_view key) {
  std::optional<std::string_view> name = KeyName(line);
  return name && SameName(*name, key);
}

bool IsHeaderOf(std::string_view line, std::string_view section) {
  std::optional<std::string_view> name = HeaderName(line);
  return name && SameName(*name, section);
}

std::string_view StripByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

// Where the lines of the first section named `section` lie: its header's
// index and the index one past its last line. header == lines.size() when
// there is no such section.
struct SectionRange {
  std::size_t header;
  std::size_t end;
};

SectionRange FindSection(const std::vector<Line>& lines, std::string_view section) {
  std::size_t header = 0;
  while (header < lines.size() && !IsHeaderOf(lines[header].text, section)) ++header;
  // With no such section, end equals header equals lines.size(), so the callers' loops from header
  // + 1 to end run zero times.
  std::size_t end = header < lines.size() ? header + 1 : header;
  while (end < lines.size() && !HeaderName(lines[end].text)) ++end;
  return {header, end};
}

std::size_t SequenceLength(std::string_view text, std::size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  // Standard UTF-8 lead bytes; 0xC0, 0xC1 and 0xF5 and above count as single bytes.
  std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 1;
  // A sequence cut off by the end of the text counts its lead byte alone.
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    auto next = static_cast<unsigned char>(text[at + i]);
    // "\xC3\xA9" gives 2; a lead followed by a byte outside 0x80 to 0xBF gives 1.
    if (next < 0x80 || next > 0xBF) return 1;
  }
  return length;
}

}  // namespace

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
  std::vector<Line> lines = SplitLines(StripByteOrderMark(text));
  SectionRange range = FindSection(lines, section);
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    if (IsKeyLine(lines[i].text, key)) {
      std::string_view line = lines[i].text;
      // find cannot give npos here, because IsKeyLine found an "=" on this line.
      return std::string(TrimAscii(line.substr(line.find('=') + 1)));
    }
  }
  return std::nullopt;
}

std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value) {
  // The mark is noted before it is stripped so the result can begin with it again.
  bool has_mark = text.starts_with(kByteOrderMark);
  std::vector<Line> lines = SplitLines(StripByteOrderMark(text));
  std::string_view new_end = "\n";
  // Only a last line can lack an end, so this takes the first line's end; a text with no line end
  // at all keeps "\n".
  for (const Line& line : lines) {
    if (!line.end.empty()) {
      new_end = line.end;
      break;
    }
  }

  std::string section_line(1, '[');
  section_line.append(TrimAscii(section)).push_back(']');
  // The value is not trimmed, but FindProfileValue trims on reading, so leading or trailing blanks
  // of a value do not come back.
  std::string key_line = std::string(TrimAscii(key)) + "=" + std::string(value);

  SectionRange range = FindSection(lines, section);
  std::size_t key_at = range.header + 1;
  while (key_at < range.end && !IsKeyLine(lines[key_at].text, key)) ++key_at;
  // Missing section: header and key are added at the end; found key: its text is replaced and its
  // end kept; otherwise the key is inserted into the section.
  if (range.header == lines.size()) {
    lines.push_back({section_line, new_end});
    lines.push_back({key_line, new_end});
  } else if (key_at < range.end) {
    lines[key_at].text = key_line;
  } else {
    std::size_t after = range.end;
    while (after > range.header + 1 && TrimAscii(lines[after - 1].text).empty()) --after;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after), Line{key_line, new_end});
  }

  // section_line and key_line, which the inserted lines view, stay alive until this loop has
  // copied them.
  std::string result = has_mark ? std::string(kByteOrderMark) : std::string();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    result += lines[i].text;
    // A line that ended the text without a line end gets one when lines follow it.
    result += lines[i].end.empty() && i + 1 < lines.size() ? new_end : lines[i].end;
  }
  return result;
}

bool StorableInProfile(std::string_view section, std::string_view key, std::string_view value) {
  // The explicit length keeps the NUL, which a literal would otherwise end at.
  constexpr std::string_view kLineBreaks("\r\n\0", 3);
  auto one_line = [&](std::string_view s) { return s.find_first_of(kLineBreaks) == s.npos; };
  return one_line(section) && one_line(key) && one_line(value) &&
         section.find(']') == section.npos && key.find('=') == key.npos &&
         !TrimAscii(key).starts_with('[');
}

std::string_view FirstCharacters(std::string_view text, std::size_t max_chars) {
  std::size_t at = 0;
  // max_chars 0 gives "".
  for (std::size_t count = 0; count < max_chars && at < text.size(); ++count) {
    at += SequenceLength(text, at);
  }
  return text.substr(0, at);
}

}  // namespace zelmar::settings
