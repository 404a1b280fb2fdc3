// The pair exchange's loops on 128-bit (SSSE3) and 256-bit (AVX2)
// registers, used by pair_swap.cc where the processor has them. Each does
// as many whole runs of its register width as fit in n, adds their byte
// values to `sum` and returns the number of bytes done (even, so the pairs
// of the rest keep their places); the caller finishes the rest.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zelmar::engine::wide {

std::size_t SwapPairsSsse3(const unsigned char* in, unsigned char* out, std::size_t n,
                           std::uint64_t& sum);
std::size_t SwapPairsAvx2(const unsigned char* in, unsigned char* out, std::size_t n,
                          std::uint64_t& sum);

}  // namespace zelmar::engine::wide
