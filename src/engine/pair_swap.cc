/*
 * Swaps each adjacent pair of bytes and sums the input bytes. It uses SSSE3 or AVX2 routines when
 * the CPU supports them, and a portable loop otherwise. The path is detected once and then chosen:
 * ZELMAR_CIPHER=portable forces the portable loop. ScopedPairSwapPath can override the choice for
 * a scope through an atomic, which it restores on exit. A wide routine handles a leading part and
 * reports how many bytes it did, and the portable loop finishes the rest.
 */
#include "engine/pair_swap.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

#include "engine/pair_swap_wide.h"

namespace zelmar::engine {
namespace {

constexpr int kNoOverride = -1;
std::atomic<int> g_override{kNoOverride};

bool Detect(PairSwapPath path) {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  switch (path) {
    case PairSwapPath::kPortable:
      return true;
    case PairSwapPath::kSsse3:
      return __builtin_cpu_supports("ssse3");
    case PairSwapPath::kAvx2:
      // GCC answers AVX2 only when the operating system saves the wide
      // registers.
      return __builtin_cpu_supports("avx2");
  }
  return false;
#else
  // On other architectures only the portable loop exists.
  return path == PairSwapPath::kPortable;
#endif
}

PairSwapPath BestUpTo(PairSwapPath wanted) {
  // Walks down the enum from the wanted path to the first available one. This relies on kPortable
  // being 0, below kSsse3 and kAvx2, which is also the index order of available[].
  for (int p = static_cast<int>(wanted); p > 0; --p) {
    if (PairSwapPathAvailable(static_cast<PairSwapPath>(p))) return static_cast<PairSwapPath>(p);
  }
  return PairSwapPath::kPortable;
}

PairSwapPath Chosen() {
  // The environment is read once, at the first call, and later changes to it are ignored.
  static const PairSwapPath chosen = [] {
    const char* env = std::getenv("ZELMAR_CIPHER");
    const bool portable = env != nullptr && std::string_view(env) == "portable";
    return BestUpTo(portable ? PairSwapPath::kPortable : PairSwapPath::kAvx2);
  }();
  return chosen;
}

std::uint64_t SwapPairsPortable(const unsigned char* in, unsigned char* out, std::size_t n) {
  std::uint64_t sum = 0;
  std::size_t k = 0;
  // Example: n = 3 with bytes a, b, c gives b, a, c and a sum of a + b + c; an odd last byte is
  // copied unchanged.
  for (; k + 1 < n; k += 2) {
    const unsigned char first = in[k];
    const unsigned char second = in[k + 1];
    out[k] = second;
    out[k + 1] = first;
    sum += first + second;
  }
  if (k < n) {
    out[k] = in[k];
    sum += in[k];
  }
  return sum;
}

}  // namespace

bool PairSwapPathAvailable(PairSwapPath path) {
  // The CPU is probed once for each path, when this is first called.
  static const bool available[] = {Detect(PairSwapPath::kPortable), Detect(PairSwapPath::kSsse3),
                                   Detect(PairSwapPath::kAvx2)};
  return available[static_cast<int>(path)];
}

PairSwapPath ActivePairSwapPath() {
  const int forced = g_override.load(std::memory_order_relaxed);
  return forced == kNoOverride ? Chosen() : static_cast<PairSwapPath>(forced);
}

const char* PairSwapPathName(PairSwapPath path) {
  switch (path) {
    case PairSwapPath::kPortable:
      return "portable";
    case PairSwapPath::kSsse3:
      return "ssse3";
    case PairSwapPath::kAvx2:
      return "avx2";
  }
  return "?";
}

ScopedPairSwapPath::ScopedPairSwapPath(PairSwapPath path)
    : previous_(g_override.exchange(static_cast<int>(BestUpTo(path)))) {}

ScopedPairSwapPath::~ScopedPairSwapPath() { g_override.store(previous_); }

std::uint64_t SwapPairsAndSum(const unsigned char* in, unsigned char* out, std::size_t n) {
  std::uint64_t sum = 0;
  std::size_t done = 0;
#if defined(__x86_64__) || defined(__i386__)
  switch (ActivePairSwapPath()) {
    case PairSwapPath::kAvx2:
      done = wide::SwapPairsAvx2(in, out, n, sum);
      break;
    case PairSwapPath::kSsse3:
      done = wide::SwapPairsSsse3(in, out, n, sum);
      break;
    case PairSwapPath::kPortable:
      break;
  }
#endif
  // With the portable path, done stays 0 and the whole buffer goes through the loop. Otherwise the
  // wide routine's sum and its remainder's sum are added together.
  return sum + SwapPairsPortable(in + done, out + done, n - done);
}

}  // namespace zelmar::engine
