/*
 * Chooses which code runs the cipher's hot loops by probing the processor once per path and
 * caching the answers, then picking, once, the best available path not above the one ZELMAR_CIPHER
 * asks for. ActiveCipherPath reads an atomic override first and falls back to that cached choice.
 * ScopedCipherPath sets the override with an exchange and puts the earlier value back when
 * destroyed, so nested scopes unwind in reverse order. Both the detection table and the choice are
 * function-local statics, built thread-safely on first call.
 */
#include "cipher/cipher_path.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace zelmar::cipher {
namespace {

// -1 lies outside the enum's values 0 to 2, so it cannot be mistaken for a forced path.
constexpr int kNoOverride = -1;
std::atomic<int> g_override{kNoOverride};

#if defined(__x86_64__) || defined(__i386__)
// VAES asked of the processor directly: not every compiler's
// __builtin_cpu_supports knows the feature's name.
bool HasVaes() {
  constexpr unsigned kVaesBit = 1u << 9;  // CPUID leaf 7, sub-leaf 0, ECX
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // A zero return means leaf 7 is beyond what the processor reports, which counts as no VAES.
  if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) return false;
  return (ecx & kVaesBit) != 0;
}
#endif

bool Detect(CipherPath path) {
#if defined(__x86_64__) || defined(__i386__)
  // Sets up the feature data that the __builtin_cpu_supports calls below read.
  __builtin_cpu_init();
  switch (path) {
    case CipherPath::kPortable:
      return true;
    case CipherPath::kAesNi:
      // The AES-NI code also needs SSE4.1, so both features must be present.
      return __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse4.1");
    case CipherPath::kVaes512:
      // GCC answers the AVX-512 features only when the operating system
      // saves the wide registers.
      return Detect(CipherPath::kAesNi) && HasVaes() &&
             __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx2");
  }
  // Reached only for a value outside the enum.
  return false;
#else
  return path == CipherPath::kPortable;
#endif
}

// The best available path not above `wanted`.
CipherPath BestUpTo(CipherPath wanted) {
  // Counts down and stops above 0, since the portable path needs no check: wanting kVaes512 on an
  // AES-NI-only processor fails at 2 and returns kAesNi at 1.
  for (int p = static_cast<int>(wanted); p > 0; --p) {
    if (CipherPathAvailable(static_cast<CipherPath>(p))) return static_cast<CipherPath>(p);
  }
  return CipherPath::kPortable;
}

CipherPath Chosen() {
  static const CipherPath chosen = [] {
    CipherPath wanted = CipherPath::kVaes512;
    if (const char* env = std::getenv("ZELMAR_CIPHER")) {
      const std::string_view name = env;
      // Only these two names lower the request; any other value leaves kVaes512, which BestUpTo
      // then lowers to what the processor has.
      if (name == CipherPathName(CipherPath::kPortable)) wanted = CipherPath::kPortable;
      if (name == CipherPathName(CipherPath::kAesNi)) wanted = CipherPath::kAesNi;
    }
    return BestUpTo(wanted);
  }();
  return chosen;
}

}  // namespace

bool CipherPathAvailable(CipherPath path) {
  // Indexed by enum value, so the order here must match the enum's.
  static const bool available[] = {Detect(CipherPath::kPortable), Detect(CipherPath::kAesNi),
                                   Detect(CipherPath::kVaes512)};
  return available[static_cast<int>(path)];
}

CipherPath ActiveCipherPath() {
  // A relaxed load is enough because the override changes only while no other thread ciphers.
  const int forced = g_override.load(std::memory_order_relaxed);
  return forced == kNoOverride ? Chosen() : static_cast<CipherPath>(forced);
}

const char* CipherPathName(CipherPath path) {
  switch (path) {
    case CipherPath::kPortable:
      return "portable";
    case CipherPath::kAesNi:
      return "aesni";
    case CipherPath::kVaes512:
      return "vaes512";
  }
  return "?";
}

// The exchange stores the new path and returns the earlier override (or kNoOverride) in one step;
// BestUpTo keeps an unavailable path from ever becoming active.
ScopedCipherPath::ScopedCipherPath(CipherPath path)
    : previous_(g_override.exchange(static_cast<int>(BestUpTo(path)))) {}

ScopedCipherPath::~ScopedCipherPath() { g_override.store(previous_); }

}  // namespace zelmar::cipher
