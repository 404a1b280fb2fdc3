// Splits a fuzzer's input into the parts a target needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelmar::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  // One byte as a number (0 once the input is used up).
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }

  // The next `n` bytes, or what is left when fewer.
  std::string_view Take(std::size_t n) {
    const std::string_view part = rest_.substr(0, n);
    rest_.remove_prefix(part.size());
    return part;
  }

  // The bytes up to the next `separator` (consumed), or all that is left.
  std::string_view Until(char separator) {
    const std::size_t at = rest_.find(separator);
    const std::string_view part = rest_.substr(0, at);
    rest_.remove_prefix(at == std::string_view::npos ? rest_.size() : at + 1);
    return part;
  }

  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// Stops the run the way a fuzzer reports a finding.
[[noreturn]] inline void Fail() { __builtin_trap(); }

}  // namespace zelmar::fuzz
