// The titles of the password question, the same in the window's input box
// and on the terminal, so a user meets one wording wherever the program asks.
#pragma once

namespace zelmar::engine {

inline constexpr char kEncodePasswordTitle[] = "Введите пароль для шифрования документа.";
inline constexpr char kDecodePasswordTitle[] = "Введите пароль для дешифрования документа.";

// The title for an encoding (true) or a decoding (false).
constexpr const char* PasswordTitle(bool encoding) {
  return encoding ? kEncodePasswordTitle : kDecodePasswordTitle;
}

}  // namespace zelmar::engine
