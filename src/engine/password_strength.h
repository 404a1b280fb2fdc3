// An honest hint about a password's strength.
//
// The cipher has no key stretching: the first 32 Windows-1251 bytes of the
// password are the key itself, so an offline search tries guesses at the
// full speed of the hardware. The hint estimates the password's entropy with
// zxcvbn, turns it into the time a search needs at kGuessesPerSecond and
// says so in one Russian line; it also says plainly when the password is
// longer than the key, because the bytes past kKeyBytes change nothing.
// zxcvbn knows Latin text and English words only; Cyrillic letters are
// judged as the Latin keys they share on the keyboard, which gives them the
// alphabet's real size (a Russian word is still judged as random letters,
// so the estimate errs on the strong side for those).
// The hint only informs: no password is refused for being weak.
#pragma once

#include <cstddef>
#include <string>

namespace zelmar::engine {

// The search rate the estimate assumes: one billion guesses a second, what
// one graphics card reaches against a cipher without stretching.
inline constexpr double kGuessesPerSecond = 1e9;
// How many bytes of the password make the key.
inline constexpr std::size_t kKeyBytes = 32;

// The estimate's range, as the line names it.
enum class SearchTime {
  kUnderSecond,
  kSeconds,
  kMinutes,
  kHours,
  kDays,
  kYears,
  kOverThousandYears,
};

struct PasswordStrength {
  // zxcvbn's entropy of the bytes that count, in bits.
  double entropy_bits = 0;
  // 2^entropy_bits guesses at kGuessesPerSecond.
  double search_seconds = 0;
  SearchTime range = SearchTime::kUnderSecond;
  // The password is longer than kKeyBytes; only the first kKeyBytes count.
  bool truncated = false;
};

// The estimate for a password given as its Windows-1251 bytes; only the
// first kKeyBytes are judged, as only they reach the key. Empty: 0 bits.
PasswordStrength EstimatePasswordStrength(const std::string& cp1251);

// The search time as the line words it: "меньше секунды", "около 21
// секунды", "около 5 минут", ... "около 3 лет", "больше тысячи лет". The
// count is rounded to the nearest whole unit of its range.
std::string SearchTimePhrase(double seconds);

// The line shown under the password field while a password for encoding is
// typed, and printed by zelmar-cli: "" for an empty password; the refusal
// message for a character Windows-1251 lacks (the run will refuse it too);
// otherwise the search time, and the note about the 32 bytes when it
// applies. `utf8` is the typed text.
std::string PasswordStrengthText(const std::string& utf8);

// The same line for a password already turned into its Windows-1251 bytes
// (what zelmar-cli holds once the password is read): "" when empty.
std::string PasswordStrengthLine(const std::string& cp1251);

}  // namespace zelmar::engine
