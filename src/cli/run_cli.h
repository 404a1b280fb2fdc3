// zelmar-cli as a function, for main() and for tests.
#pragma once

#include <string>
#include <vector>

namespace zelmar::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs one job for `args` (the arguments after the program name): prints
// the delivered path on stdout and messages on stderr, and returns the exit
// code.
int RunCli(const std::vector<std::string>& args);

}  // namespace zelmar::cli
