#include "engine/password_strength.h"

#include <zxcvbn.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/password_bytes.h"
#include "util/codepage.h"

namespace zelmar::engine {
namespace {

constexpr double kMinute = 60;
constexpr double kHour = 60 * kMinute;
constexpr double kDay = 24 * kHour;
constexpr double kYear = 365.25 * kDay;
constexpr double kThousandYears = 1000 * kYear;

constexpr char kLead[] = "Оценка стойкости: подбор пароля займёт ";
constexpr char kRate[] = " при миллиарде попыток в секунду.";
constexpr char kTruncatedNote[] =
    " Учитываются только первые 32 байта пароля (в кодировке Windows-1251): "
    "остальные символы не меняют ключ.";

struct Unit {
  double seconds;
  // The genitive after "около": singular (1, 21, 31...) and plural.
  const char* one;
  const char* many;
};

constexpr Unit kSecondUnit{1, "секунды", "секунд"};
constexpr Unit kMinuteUnit{kMinute, "минуты", "минут"};
constexpr Unit kHourUnit{kHour, "часа", "часов"};
constexpr Unit kDayUnit{kDay, "дня", "дней"};
constexpr Unit kYearUnit{kYear, "года", "лет"};

// The Latin key under each Cyrillic letter of the Russian keyboard layout,
// а..я and А..Я in Windows-1251 order. zxcvbn knows Latin text only: it
// counts every byte of a Cyrillic letter as a rare symbol, which makes
// "пароль" look as strong as a random 12-character string. Judged by the
// keys typed, a Cyrillic password gets the alphabet's real size and the
// keyboard patterns zxcvbn knows.
constexpr char kLowerKeys[] = "f,dult;pbqrkvyjghcnea[wxio]sm'.z";
constexpr char kUpperKeys[] = "F<DULT:PBQRKVYJGHCNEA{WXIO}SM\">Z";
constexpr unsigned char kCp1251UpperA = 0xC0;
constexpr unsigned char kCp1251LowerA = 0xE0;
constexpr unsigned char kCp1251UpperYo = 0xA8;
constexpr unsigned char kCp1251LowerYo = 0xB8;
constexpr int kLetters = 32;

// The bytes as zxcvbn is given them: Cyrillic letters as their keys, the
// rest as UTF-8.
std::string AsTyped(std::string_view cp1251) {
  std::string typed;
  for (const char c : cp1251) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= kCp1251LowerA) {
      typed += kLowerKeys[byte - kCp1251LowerA];
    } else if (byte >= kCp1251UpperA) {
      typed += kUpperKeys[byte - kCp1251UpperA];
    } else if (byte == kCp1251LowerYo) {
      typed += '`';
    } else if (byte == kCp1251UpperYo) {
      typed += '~';
    } else if (byte < 0x80) {
      typed += c;  // ASCII is the same in both
    } else {
      typed += util::Cp1251ToUtf8(std::string_view(&c, 1));
    }
  }
  return typed;
}

static_assert(sizeof(kLowerKeys) - 1 == kLetters && sizeof(kUpperKeys) - 1 == kLetters);

SearchTime RangeOf(double seconds) {
  if (seconds < 1) return SearchTime::kUnderSecond;
  if (seconds < kMinute) return SearchTime::kSeconds;
  if (seconds < kHour) return SearchTime::kMinutes;
  if (seconds < kDay) return SearchTime::kHours;
  if (seconds < kYear) return SearchTime::kDays;
  if (seconds < kThousandYears) return SearchTime::kYears;
  return SearchTime::kOverThousandYears;
}

std::string About(double seconds, const Unit& unit) {
  const long long n = std::max(1LL, std::llround(seconds / unit.seconds));
  const bool one = n % 10 == 1 && n % 100 != 11;
  return "около " + std::to_string(n) + " " + (one ? unit.one : unit.many);
}

}  // namespace

std::string SearchTimePhrase(double s) {
  switch (RangeOf(s)) {
    case SearchTime::kUnderSecond:
      return "меньше секунды";
    case SearchTime::kSeconds:
      return About(s, kSecondUnit);
    case SearchTime::kMinutes:
      return About(s, kMinuteUnit);
    case SearchTime::kHours:
      return About(s, kHourUnit);
    case SearchTime::kDays:
      return About(s, kDayUnit);
    case SearchTime::kYears:
      return About(s, kYearUnit);
    case SearchTime::kOverThousandYears:
      break;
  }
  return "больше тысячи лет";
}

PasswordStrength EstimatePasswordStrength(const std::string& cp1251) {
  PasswordStrength strength;
  strength.truncated = cp1251.size() > kKeyBytes;
  // Only what the key is made of is judged.
  const std::string counted = AsTyped(std::string_view(cp1251).substr(0, kKeyBytes));
  strength.entropy_bits = counted.empty() ? 0 : ZxcvbnMatch(counted.c_str(), nullptr, nullptr);
  strength.search_seconds = std::exp2(strength.entropy_bits) / kGuessesPerSecond;
  if (counted.empty()) strength.search_seconds = 0;
  strength.range = RangeOf(strength.search_seconds);
  return strength;
}

std::string PasswordStrengthLine(const std::string& cp1251) {
  if (cp1251.empty()) return "";
  const PasswordStrength strength = EstimatePasswordStrength(cp1251);
  std::string text = kLead + SearchTimePhrase(strength.search_seconds) + kRate;
  if (strength.truncated) text += kTruncatedNote;
  return text;
}

std::string PasswordStrengthText(const std::string& utf8) {
  if (utf8.empty()) return "";
  const std::optional<std::string> bytes = PasswordToCp1251(utf8);
  if (!bytes) return kPasswordNotCp1251Text;
  return PasswordStrengthLine(*bytes);
}

}  // namespace zelmar::engine
