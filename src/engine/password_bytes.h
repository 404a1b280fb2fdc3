// The password as the cipher keys with it: Windows-1251 bytes, as the
// program has always typed them, so that files keep decoding across
// versions. Both the window's run command and zelmar-cli convert through
// here.
#pragma once

#include <optional>
#include <string>

namespace zelmar::engine {

// Shown when a typed password cannot become Windows-1251 bytes.
inline constexpr char kPasswordNotCp1251Text[] =
    "Ошибка. Пароль содержит символы, которых нет в кодировке Windows-1251.";

// The Windows-1251 bytes of the UTF-8 password `utf8`; nullopt when it holds
// a character that Windows-1251 cannot represent (or is not valid UTF-8):
// the caller then shows kPasswordNotCp1251Text and does not run the job.
// "" gives "".
std::optional<std::string> PasswordToCp1251(const std::string& utf8);

}  // namespace zelmar::engine
