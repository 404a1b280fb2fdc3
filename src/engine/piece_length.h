// The swap stage's piece length, drawn from the content size.
#pragma once

#include <cstdint>

#include "platform/environment.h"

namespace zelmar::engine {

// The band of piece lengths for a content size: sizes 0-19 give one piece of
// the whole content (lower == upper == size, no draw); then 20-50 up to
// 102399 bytes, 60-100 up to 1048575, 100-300 up to 10485759, 650-800 from
// 10485760 on.
struct PieceBand {
  std::int32_t lower;
  std::int32_t upper;
};
PieceBand SwapPieceBand(std::int64_t size);

// Draws the piece length for `size` bytes: repeats round-half-to-even(u *
// upper) with u from `random` until it lies in the band and is at most
// `size`. Sizes below 20 take the size itself without a draw: their band's
// bounds would exceed the size, and a draw could never end.
std::int32_t DrawSwapPieceLen(std::int64_t size, platform::Random& random);

}  // namespace zelmar::engine
