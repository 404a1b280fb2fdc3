#include "engine/formula.h"

#include <algorithm>

namespace zelmar::engine {

std::size_t Formula(std::string_view simvol, std::int32_t num_bytes, std::int16_t /*type_work*/,
                    double& crc_sum, std::span<char> out) {
  std::size_t n = num_bytes < 1 ? 0 : static_cast<std::size_t>(num_bytes);
  n = std::min({n, simvol.size(), out.size()});
  const auto* in = reinterpret_cast<const unsigned char*>(simvol.data());
  if (n < 2) {
    std::copy_n(simvol.data(), n, out.data());
    return n;
  }
  // Whole numbers below 2^53 add exactly in a double, so one addition per
  // piece gives the same sum as one per byte.
  std::uint64_t sum = 0;
  std::size_t k = 0;
  for (; k + 1 < n; k += 2) {
    out[k] = static_cast<char>(in[k + 1]);
    out[k + 1] = static_cast<char>(in[k]);
    sum += in[k] + in[k + 1];
  }
  if (k < n) {
    out[k] = static_cast<char>(in[k]);
    sum += in[k];
  }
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
