// The profile text format in memory: finding and setting one value.
//
// A profile text is lines of "[section]" headers, each followed by
// "key=value" lines; any other line (blank, comment) is kept as it stands.
// Section and key names match after trimming blanks, without regard to ASCII
// letter case; the first section of a name is the one read and written, and
// in it the first line of the key. Lines may end in "\n" or "\r\n"; a
// leading UTF-8 byte-order mark is ignored when reading and kept when
// rewriting. These functions never touch a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelmar::settings {

// The value of `key` in `section`: everything after the first "=" of the
// key's line, without leading and trailing blanks. nullopt when the section
// or the key is missing.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

// `text` with `key` in `section` set to `value`, written as one line
// key "=" value (the names trimmed, the value as given). An existing key's
// line is replaced in its place and keeps its line end; a new key goes after
// the last non-blank line of its section; a new section goes to the end. New
// lines take the text's line end ("\r\n" when its first line ends so, else
// "\n"). Requires StorableInProfile(section, key, value).
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value);

// True when the names and the value can be written on one line and read back
// as the same names: no line break or NUL anywhere, no "]" in the section, no
// "=" in the key and no key that begins with "[".
bool StorableInProfile(std::string_view section, std::string_view key, std::string_view value);

// The first `max_chars` UTF-8 characters of `text` (all of it when shorter).
// A complete multi-byte sequence counts as one character and is never cut;
// a byte that starts no valid sequence counts as one character.
std::string_view FirstCharacters(std::string_view text, std::size_t max_chars);

}  // namespace zelmar::settings
