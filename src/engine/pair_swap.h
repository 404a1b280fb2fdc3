// The pair exchange of the swap transform over a run of bytes, on the
// widest byte shuffle the processor offers.
//
// Every path gives the same bytes and the same sum; the choice only changes
// speed. It is made once, at first use: the best path available, unless the
// environment variable ZELMAR_CIPHER is "portable", the switch that turns
// off all of the program's vector code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zelmar::engine {

enum class PairSwapPath {
  kPortable,  // one byte at a time
  kSsse3,     // 16 bytes per shuffle
  kAvx2,      // 32 bytes per shuffle
};

// Whether this processor (and its operating system) runs `path`.
bool PairSwapPathAvailable(PairSwapPath path);

// The path in use: a live ScopedPairSwapPath's, else the one chosen at
// first use.
PairSwapPath ActivePairSwapPath();

// "portable", "ssse3" or "avx2", for test and benchmark output.
const char* PairSwapPathName(PairSwapPath path);

// For tests and benchmarks: while it lives, the exchange runs on `path` (an
// unavailable path falls back to the best available one below it). Not for
// use while other threads exchange.
class ScopedPairSwapPath {
 public:
  explicit ScopedPairSwapPath(PairSwapPath path);
  ~ScopedPairSwapPath();
  ScopedPairSwapPath(const ScopedPairSwapPath&) = delete;
  ScopedPairSwapPath& operator=(const ScopedPairSwapPath&) = delete;

 private:
  int previous_;
};

// Writes in[0..n) to out[0..n) with the bytes at offsets 0 and 1, 2 and 3,
// ... exchanged; an odd last byte is copied as it is. `out` may be `in`
// itself (in place) but must not otherwise overlap it. Returns the sum of
// the n byte values (0-255 each). Cannot fail.
std::uint64_t SwapPairsAndSum(const unsigned char* in, unsigned char* out, std::size_t n);

}  // namespace zelmar::engine
