/*
 * Checks FormatTime: unpadded hours, two-digit minutes and seconds, and 0:00:00 for negative
 * input.
 */
#include "engine/time_display.h"

#include <gtest/gtest.h>

namespace zelmar::engine {
namespace {

TEST(FormatTimeTest, HoursWithoutLeadingZeroMinutesAndSecondsInTwoDigits) {
  struct Case {
    long long seconds;
    const char* text;
  };
  // 32767 s, the largest count, is 9:06:07; 36000 s shows that the hours grow to two digits.
  for (const Case& c : {Case{0, "0:00:00"}, Case{65, "0:01:05"}, Case{99, "0:01:39"},
                        Case{3599, "0:59:59"}, Case{3600, "1:00:00"}, Case{32767, "9:06:07"},
                        Case{36000, "10:00:00"}, Case{-1, "0:00:00"}}) {
    EXPECT_EQ(FormatTime(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace zelmar::engine
