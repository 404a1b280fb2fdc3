/*
 * Maps a content size to a band of swap piece lengths and draws one by redrawing until it fits.
 */
#include "engine/piece_length.h"

#include <cmath>

namespace zelmar::engine {

PieceBand SwapPieceBand(std::int64_t size) {
  if (size < 20) {
    // A negative size counts as 0.
    const auto whole = static_cast<std::int32_t>(size < 0 ? 0 : size);
    return {whole, whole};
  }
  if (size < 102400) return {20, 50};
  if (size < 1048576) return {60, 100};
  if (size < 10485760) return {100, 300};
  return {650, 800};
}

std::int32_t DrawSwapPieceLen(std::int64_t size, platform::Random& random) {
  const PieceBand band = SwapPieceBand(size);
  if (band.lower == band.upper) return band.lower;
  for (;;) {
    const double drawn = std::nearbyint(random.Uniform() * band.upper);
    // For size 30 (band 20-50), a draw of 40 or 15 is redrawn.
    if (drawn >= band.lower && drawn <= band.upper && drawn <= static_cast<double>(size)) {
      return static_cast<std::int32_t>(drawn);
    }
  }
}

}  // namespace zelmar::engine
