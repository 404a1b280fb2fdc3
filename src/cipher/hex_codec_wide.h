// The hexadecimal codec's loops on 256-bit registers (AVX2), used by
// hex_codec.cc where the processor has them and the cipher path allows.
// Both work on whole runs only and leave the rest to their caller.
#pragma once

#include <cstddef>

namespace zelmar::cipher::wide {

// Writes the upper-case digits of in[0 .. n) to out (2 per byte) for as
// many whole runs of 32 bytes as it can; returns the number of bytes done.
std::size_t EncodeHexAvx2(const char* in, std::size_t n, char* out);

// Decodes runs of 32 pairs from in to out while every character of a run
// is a hexadecimal digit (either case); returns the number of pairs done.
// The run holding a non-digit is left undone.
std::size_t DecodeHexAvx2(const char* in, std::size_t pairs, char* out);

}  // namespace zelmar::cipher::wide
