// zelmar-cli as a function, for main() and for tests.
#pragma once

#include <string>
#include <vector>

namespace zelmar::cli {

inline constexpr int kExitOk = 0;
// A file failed or was not started, or the run was cancelled or refused.
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// Every file was delivered, but a path could not be printed on stdout.
inline constexpr int kExitOutputFailed = 3;

// Runs zelmar-cli for `args` (the arguments after the program name): the
// job on each source in turn, each delivered path on its own stdout line as
// soon as it is delivered, messages on stderr; returns the exit code.
// Ignores SIGPIPE and fills closed standard descriptors (see
// PrepareStandardDescriptors).
int RunCli(const std::vector<std::string>& args);

}  // namespace zelmar::cli
