#include "engine/formula.h"

#include <algorithm>

#include "engine/pair_swap.h"

namespace zelmar::engine {

std::size_t Formula(std::string_view simvol, std::int32_t num_bytes, std::int16_t /*type_work*/,
                    double& crc_sum, std::span<char> out) {
  std::size_t n = num_bytes < 1 ? 0 : static_cast<std::size_t>(num_bytes);
  n = std::min({n, simvol.size(), out.size()});
  const auto* in = reinterpret_cast<const unsigned char*>(simvol.data());
  if (n < 2) {
    if (n == 1) out[0] = simvol[0];
    return n;
  }
  // Whole numbers below 2^53 add exactly in a double, so one addition per
  // piece gives the same sum as one per byte.
  const std::uint64_t sum = SwapPairsAndSum(in, reinterpret_cast<unsigned char*>(out.data()), n);
  crc_sum += static_cast<double>(sum);
  return n;
}

std::string Formula(std::string_view simvol, std::int32_t num_bytes, std::int16_t type_work,
                    double& crc_sum) {
  std::string out(simvol.size(), '\0');
  out.resize(Formula(simvol, num_bytes, type_work, crc_sum, out));
  return out;
}

}  // namespace zelmar::engine
