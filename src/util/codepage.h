// Conversions between UTF-8 (paths, messages) and Windows-1251 (the bytes
// of passwords and of the extensions stored inside encoded files).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelmar::util {

// The Windows-1251 bytes of a UTF-8 text; nullopt when the text holds a
// character that Windows-1251 cannot represent, or is not valid UTF-8.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);

// The UTF-8 text of Windows-1251 bytes. The one unassigned byte (0x98) is
// carried as U+0098 so that every byte string converts.
std::string Cp1251ToUtf8(std::string_view cp1251);

// True when `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace zelmar::util
