/*
 * Converts a UTF-8 password to Windows-1251 key bytes through the code page utility.
 */
#include "engine/password_bytes.h"

#include "util/codepage.h"

namespace zelmar::engine {

std::optional<std::string> PasswordToCp1251(const std::string& utf8) {
  return util::Utf8ToCp1251(utf8);
}

}  // namespace zelmar::engine
