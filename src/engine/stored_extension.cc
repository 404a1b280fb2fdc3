/*
 * Converts extensions between the UTF-8 form the program uses and the Windows-1251 bytes a tail
 * record stores, keeping the record's separators out of the stored form.
 */
#include "engine/stored_extension.h"

#include <algorithm>

#include "util/codepage.h"

namespace zelmar::engine {

std::string ToStoredExtension(std::string_view ext) {
  std::string stored = util::Utf8ToCp1251(ext).value_or(std::string(ext));
  std::replace(stored.begin(), stored.end(), '\\', '_');
  std::replace(stored.begin(), stored.end(), '|', '_');
  return stored;
}

std::optional<std::string> FromStoredExtension(std::string_view stored) {
  // Valid UTF-8 that Windows-1251 cannot express matches ToStoredExtension's fallback and is kept
  // as it is; plain ASCII takes the conversion, which leaves it unchanged.
  std::string ext = util::IsValidUtf8(stored) && !util::Utf8ToCp1251(stored)
                        ? std::string(stored)
                        : util::Cp1251ToUtf8(stored);
  if (ext.find('/') != std::string::npos || ext.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return ext;
}

}  // namespace zelmar::engine
