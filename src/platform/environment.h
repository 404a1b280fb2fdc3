// Environment variables, the program's folder, and a clock-seeded random
// generator.
#pragma once

#include <string>

namespace zelmar::platform {

class Environment {
 public:
  virtual ~Environment() = default;

  // The value of an environment variable, "" when it is not set.
  virtual std::string GetEnv(const std::string& name) const = 0;

  // The folder for temporary files, ending in the native separator: "TEMP"
  // when set and an existing folder, else TMPDIR, else /tmp.
  virtual std::string TempFolder() const = 0;
};

class Random {
 public:
  virtual ~Random() = default;
  // Uniform in [0, 1).
  virtual double Uniform() = 0;
};

}  // namespace zelmar::platform
