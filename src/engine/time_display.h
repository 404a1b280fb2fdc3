// The time display: a count of seconds as hours, minutes and seconds.
#pragma once

#include <string>

namespace zelmar::engine {

// "H:MM:SS": hours without a leading zero (as many digits as the count
// needs), minutes and seconds in two digits. 0 gives "0:00:00", 65 gives
// "0:01:05", 32767 gives "9:06:07". A negative count shows as "0:00:00".
std::string FormatTime(long long seconds);

// The caption of a time label that shows no time.
inline constexpr char kZeroTime[] = "0:00:00";

}  // namespace zelmar::engine
