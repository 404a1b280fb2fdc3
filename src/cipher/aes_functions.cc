/*
 * Wraps AES_Class's framing for text: each call keys a fresh local instance, reads the string's
 * chars as raw bytes and returns the framed or recovered bytes as a std::string.
 */
#include "cipher/aes_functions.h"

#include <cstdint>
#include <span>

#include "cipher/aes_class.h"

namespace zelmar::cipher {
namespace {

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  // Views the chars as bytes in place, with no copy.
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Encrypt(std::string_view text, std::string_view password, platform::Dialogs* dialogs) {
  AES_Class CipherInstance;
  return CipherInstance.EncryptData<std::string>(AsBytes(text), AsBytes(password), dialogs);
}

}  // namespace

std::string strEncrypt(std::string_view text, std::string_view password) {
  // Without dialogs, an encryption error only yields an empty string.
  return Encrypt(text, password, nullptr);
}

std::string strEncrypt(std::string_view text, std::string_view password,
                       platform::Dialogs& dialogs) {
  return Encrypt(text, password, &dialogs);
}

std::string strDecrypt(std::string_view text, std::string_view password) {
  AES_Class CipherInstance;
  return CipherInstance.DecryptData<std::string>(AsBytes(text), AsBytes(password));
}

}  // namespace zelmar::cipher
