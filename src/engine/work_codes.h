// The codes of a job's kind of work and of its method, as the window's
// options, "Settings.ini" and the legacy signatures (16-bit integers) carry
// them.
#pragma once

#include <cstdint>

namespace zelmar::engine {

// type_work
inline constexpr std::int16_t kEncode = 0;
inline constexpr std::int16_t kDecode = 1;

// Method
inline constexpr std::int16_t kMethodSwap = 1;    // the byte-pair swap, no password
inline constexpr std::int16_t kMethodCipher = 2;  // Rijndael with a password
inline constexpr std::int16_t kMethodCombo = 3;   // the swap, then the cipher

}  // namespace zelmar::engine
