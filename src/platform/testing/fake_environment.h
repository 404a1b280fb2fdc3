// A fake environment and scripted random generators.
#pragma once

#include <cstddef>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/environment.h"

namespace zelmar::testing {

// Variables from a map; TempFolder() is "TEMP" from the map, with a "/"
// added when missing.
class FakeEnvironment : public platform::Environment {
 public:
  std::map<std::string, std::string> vars;

  std::string GetEnv(const std::string& name) const override;
  std::string TempFolder() const override;
};

// A reproducible uniform generator.
class SeededRandom : public platform::Random {
 public:
  explicit SeededRandom(std::uint64_t seed = 1) : generator_(seed) {}
  double Uniform() override;

 private:
  std::mt19937_64 generator_;
};

// Answers the listed values in order, then starts over. Throws
// std::logic_error when the list is empty.
class ScriptedRandom : public platform::Random {
 public:
  explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
  double Uniform() override;
  std::size_t calls() const { return calls_; }

 private:
  std::vector<double> values_;
  std::size_t calls_ = 0;
};

}  // namespace zelmar::testing
