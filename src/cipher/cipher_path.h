// Which code runs the cipher's hot loops: the portable table code, or code
// on the processor's AES and vector instructions.
//
// The choice covers the rounds of 8-word (32-byte) blocks and the
// hexadecimal codec. Every path gives the same bytes; the choice only
// changes speed. It is made once, at first use, thread-safely: the best
// path the processor offers, unless the environment variable ZELMAR_CIPHER
// asks for a lesser one ("portable", "aesni"; an unknown or unavailable
// value is ignored). Blocks of 4 or 6 words always take the portable code.
#pragma once

namespace zelmar::cipher {

enum class CipherPath {
  kPortable,  // table-driven rounds, scalar hexadecimal codec
  kAesNi,     // AES-NI rounds on 128-bit registers, SSE2 hexadecimal codec
  kVaes512,   // VAES rounds on 512-bit registers (AVX-512), AVX2 hexadecimal codec
};

// Whether this processor (and its operating system) runs `path`.
bool CipherPathAvailable(CipherPath path);

// The path in use: a live ScopedCipherPath's, else the one chosen at first
// use. Cheap; safe to call from any thread.
CipherPath ActiveCipherPath();

// A short name for messages and test output: "portable", "aesni", "vaes512".
const char* CipherPathName(CipherPath path);

// For tests and the benchmark: while it lives, ActiveCipherPath() answers
// `path` (the caller checks CipherPathAvailable first; an unavailable path
// is replaced by the best available one below it). Restores the previous
// answer when destroyed. Not for use while other threads cipher.
class ScopedCipherPath {
 public:
  explicit ScopedCipherPath(CipherPath path);
  ~ScopedCipherPath();
  ScopedCipherPath(const ScopedCipherPath&) = delete;
  ScopedCipherPath& operator=(const ScopedCipherPath&) = delete;

 private:
  int previous_;
};

}  // namespace zelmar::cipher
