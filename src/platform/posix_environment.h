// The process environment and a clock-seeded random generator.
#pragma once

#include <random>

#include "platform/environment.h"

namespace zelmar::platform {

class PosixEnvironment : public Environment {
 public:
  std::string GetEnv(const std::string& name) const override;
  // "TEMP" when it names an existing folder, else TMPDIR when it does, else
  // "/tmp"; always ending in "/".
  std::string TempFolder() const override;
};

// Uniform numbers from a generator seeded from the clock at construction.
class ClockRandom : public Random {
 public:
  ClockRandom();
  double Uniform() override;

 private:
  std::mt19937_64 generator_;
};

}  // namespace zelmar::platform
