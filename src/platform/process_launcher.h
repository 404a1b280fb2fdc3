// Starting a command line as a separate process that the program neither
// waits for nor asks about afterwards.
#pragma once

#include <string>

namespace zelmar::platform {

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;

  // Starts `command_line` (UTF-8, as one text) detached from the program.
  // Returns at once; the process's outcome is never reported. Throws
  // RunError when the command cannot be started at all.
  virtual void StartDetached(const std::string& command_line) = 0;
};

// The launcher for the start-up's registration commands on Linux. They
// register two Windows control libraries (the progress bars and the common
// dialog); here the toolkit provides both and there is nothing to register,
// so the command lines are accepted and nothing is started.
class NoRegistrationLauncher : public ProcessLauncher {
 public:
  void StartDetached(const std::string&) override {}
};

}  // namespace zelmar::platform
