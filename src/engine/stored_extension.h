// The extension as encoded files store it: Windows-1251 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelmar::engine {

// The bytes to store for the UTF-8 extension `ext`: its Windows-1251 form.
// An extension that Windows-1251 cannot represent is stored as its UTF-8
// bytes unchanged (FromStoredExtension recognises them). "\" and "|", which
// would break the record's fields, are stored as "_".
std::string ToStoredExtension(std::string_view ext);

// The UTF-8 extension for stored bytes: stored UTF-8 that is not
// representable in Windows-1251 is taken as it is, anything else is
// converted from Windows-1251. nullopt when the result could leave the
// destination folder or is not a file-name part ("/" or a NUL byte).
std::optional<std::string> FromStoredExtension(std::string_view stored);

}  // namespace zelmar::engine
