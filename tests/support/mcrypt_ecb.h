// libmcrypt's Rijndael in ECB mode, the independent reference the tests and
// the benchmark compare AES_Class with.
#pragma once

#include <mcrypt.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace zelmar::cipher::testing {

// One keyed libmcrypt handle. `algorithm` is "rijndael-128", "rijndael-192"
// or "rijndael-256" (blocks of 16, 24 or 32 bytes); the key is 16, 24 or 32
// bytes. Data given to Encrypt/Decrypt must be whole blocks.
class McryptEcb {
 public:
  McryptEcb(const char* algorithm, std::span<const std::uint8_t> key)
      : td_(mcrypt_module_open(const_cast<char*>(algorithm), nullptr, const_cast<char*>("ecb"),
                               nullptr)) {
    if (td_ == MCRYPT_FAILED) throw std::runtime_error(std::string("no mcrypt ") + algorithm);
    Rekey(key);
  }
  ~McryptEcb() {
    mcrypt_generic_deinit(td_);
    mcrypt_module_close(td_);
  }
  McryptEcb(const McryptEcb&) = delete;
  McryptEcb& operator=(const McryptEcb&) = delete;

  void Rekey(std::span<const std::uint8_t> key) {
    if (keyed_) mcrypt_generic_deinit(td_);
    if (mcrypt_generic_init(td_, const_cast<std::uint8_t*>(key.data()),
                            static_cast<int>(key.size()), nullptr) < 0) {
      throw std::runtime_error("mcrypt key refused");
    }
    keyed_ = true;
  }
  void Encrypt(std::span<std::uint8_t> data) {
    mcrypt_generic(td_, data.data(), static_cast<int>(data.size()));
  }
  void Decrypt(std::span<std::uint8_t> data) {
    mdecrypt_generic(td_, data.data(), static_cast<int>(data.size()));
  }

 private:
  MCRYPT td_;
  bool keyed_ = false;
};

}  // namespace zelmar::cipher::testing
