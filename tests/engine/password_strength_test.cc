/*
 * Tests the password strength check. EstimatePasswordStrength takes Windows-1251 bytes and gives a
 * search-time range, entropy bits and a truncation flag. PasswordStrengthText takes UTF-8 and
 * builds the Russian line shown to the user. SearchTimePhrase turns seconds into a phrase with the
 * right plural form.
 */
#include "engine/password_strength.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "util/codepage.h"

namespace zelmar::engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(PasswordStrengthTest, SearchTimeRangesForTypicalPasswords) {
  struct Row {
    const char* password;  // UTF-8
    SearchTime range;
    const char* phrase;
  };
  const Row rows[] = {
      {"1234", SearchTime::kUnderSecond, "меньше секунды"},
      {"password", SearchTime::kUnderSecond, "меньше секунды"},
      {"qwerty123", SearchTime::kUnderSecond, "меньше секунды"},
      // A Russian word is judged by its letters, not by the bytes of UTF-8.
      {"пароль", SearchTime::kUnderSecond, "меньше секунды"},
      {"kx9mq2", SearchTime::kSeconds, "около 2 секунд"},
      {"Kx9#mQ", SearchTime::kMinutes, "около 12 минут"},
      {"xq7Lm9Pz", SearchTime::kDays, "около 3 дней"},
      {"Kx9#mQ2vLp7!aZ", SearchTime::kOverThousandYears, "больше тысячи лет"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.password);
    // Every row converts to Windows-1251, so the conversion result is dereferenced without a
    // check.
    const PasswordStrength strength = EstimatePasswordStrength(*util::Utf8ToCp1251(row.password));
    EXPECT_EQ(strength.range, row.range) << strength.search_seconds << " s";
    EXPECT_FALSE(strength.truncated);
    const std::string text = PasswordStrengthText(row.password);
    EXPECT_THAT(text, HasSubstr(row.phrase));
    EXPECT_THAT(text, HasSubstr("при миллиарде попыток в секунду"));
    // None of these passwords passes 32 bytes, so no truncation note may appear.
    EXPECT_THAT(text, Not(HasSubstr("32 байта")));
  }
}

TEST(PasswordStrengthTest, OnlyTheFirst32BytesCountAndTheLineSaysSo) {
  // 33 Cyrillic letters are 33 bytes in Windows-1251 (66 in UTF-8).
  const std::string long_weak = "ааааааааааааааааааааааааааааааааб";
  const std::string key_part = "аааааааааааааааааааааааааааааааа";
  // 32 letters "а" then one "б": the 33rd byte is the only difference from key_part.
  const PasswordStrength strength = EstimatePasswordStrength(*util::Utf8ToCp1251(long_weak));
  EXPECT_TRUE(strength.truncated);
  // Equal entropy shows that the byte beyond 32 adds nothing to the estimate.
  EXPECT_EQ(strength.entropy_bits,
            EstimatePasswordStrength(*util::Utf8ToCp1251(key_part)).entropy_bits);
  EXPECT_THAT(PasswordStrengthText(long_weak),
              HasSubstr("Учитываются только первые 32 байта пароля"));
  // Exactly 32 bytes lose nothing.
  EXPECT_FALSE(EstimatePasswordStrength(std::string(32, 'x')).truncated);
  EXPECT_THAT(PasswordStrengthText(std::string(32, 'x')), Not(HasSubstr("32 байта")));
}

TEST(PasswordStrengthTest, EmptyAndUnencodablePasswords) {
  // An empty password gives no line at all, yet its estimate is still the lowest range.
  EXPECT_EQ(PasswordStrengthText(""), "");
  EXPECT_EQ(EstimatePasswordStrength("").range, SearchTime::kUnderSecond);
  // The run refuses such a password; the line says why before OK is pressed.
  EXPECT_EQ(PasswordStrengthText("密码"),
            "Ошибка. Пароль содержит символы, которых нет в кодировке Windows-1251.");
}

TEST(PasswordStrengthTest, PhrasesUseTheRightRussianForm) {
  constexpr double kDay = 86400;
  constexpr double kYear = 365.25 * kDay;
  struct Row {
    double seconds;
    const char* phrase;
  };
  // Rows sit at unit edges: 0.99 stays below a second and 59.4 rounds to 59. 3599 gives 60
  // minutes, not one hour, so the unit is picked before rounding. 21 and 101 end in 1 and take the
  // other form than 11 and 111.
  for (const Row& row : {
           Row{0, "меньше секунды"},
           Row{0.99, "меньше секунды"},
           Row{1, "около 1 секунды"},
           Row{11, "около 11 секунд"},
           Row{21, "около 21 секунды"},
           Row{59.4, "около 59 секунд"},
           Row{60, "около 1 минуты"},
           Row{3599, "около 60 минут"},
           Row{21 * 3600, "около 21 часа"},
           Row{101 * kDay, "около 101 дня"},
           Row{111 * kDay, "около 111 дней"},
           Row{kYear, "около 1 года"},
           Row{5 * kYear, "около 5 лет"},
           Row{1000 * kYear, "больше тысячи лет"},
       }) {
    SCOPED_TRACE(row.seconds);
    EXPECT_EQ(SearchTimePhrase(row.seconds), row.phrase);
  }
}

}  // namespace
}  // namespace zelmar::engine
