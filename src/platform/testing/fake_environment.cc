/*
 * Backs the fake environment with its map and gives two Random generators: one seeded, one
 * replaying a list.
 */
#include "platform/testing/fake_environment.h"

#include <stdexcept>

namespace zelmar::testing {

std::string FakeEnvironment::GetEnv(const std::string& name) const {
  auto it = vars.find(name);
  return it == vars.end() ? "" : it->second;
}

std::string FakeEnvironment::TempFolder() const {
  std::string folder = GetEnv("TEMP");
  // An unset TEMP gives "/"; "tmp" becomes "tmp/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Keeps the top 53 bits of the 64-bit draw and scales them by 2^-53, so the result lies in [0, 1)
// and never reaches 1.
double SeededRandom::Uniform() { return static_cast<double>(generator_() >> 11) * 0x1.0p-53; }

double ScriptedRandom::Uniform() {
  if (values_.empty()) throw std::logic_error("ScriptedRandom has no values");
  // With values {0.2, 0.7}, the third call returns 0.2 again.
  return values_[calls_++ % values_.size()];
}

}  // namespace zelmar::testing
