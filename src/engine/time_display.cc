/*
 * Formats a second count as unpadded hours, then two-digit minutes and seconds; negative counts
 * show as zero.
 */
#include "engine/time_display.h"

#include <cstdio>

namespace zelmar::engine {

std::string FormatTime(long long seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace zelmar::engine
