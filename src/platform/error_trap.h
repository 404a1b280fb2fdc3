// The error trap every procedure runs under.
//
// A procedure names itself and counts its statements; when a run-time error
// escapes its body, the trap shows one message box
//   "Ошибка функции " name " №" number ", '" description "', строка " step
// and the procedure returns whatever result it had assigned so far. No error
// travels on to the caller.
//
//   std::string Foo(platform::Dialogs& dialogs) {
//     std::string result;
//     ErrorTrap trap(dialogs, "Foo");
//     trap.Run([&] {
//       trap.step = 1; ...
//       trap.step = 2; result = ...;
//     });
//     return result;
//   }
#pragma once

#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "platform/run_error.h"

namespace zelmar::platform {

// The report text for an error in procedure `name` at statement `step`.
std::string ErrorReportText(std::string_view name, const RunError& error, int step);

class ErrorTrap {
 public:
  ErrorTrap(Dialogs& dialogs, std::string_view name) : dialogs_(dialogs), name_(name) {}

  // The number of the statement being run (1-based); the report quotes it.
  int step = 0;

  // Runs body. Returns true when it finished; false when an error escaped it,
  // after the report was shown. `on_error` (optional) runs before the report,
  // for clean-up such as closing files.
  template <typename Body>
  bool Run(Body&& body) {
    return Run(static_cast<Body&&>(body), [] {});
  }

  template <typename Body, typename OnError>
  bool Run(Body&& body, OnError&& on_error) {
    try {
      body();
      return true;
    } catch (...) {
      RunError error = CurrentRunError();
      try {
        on_error();
      } catch (...) {
      }
      Report(error);
      return false;
    }
  }

  // Shows the report for `error` at the current step.
  void Report(const RunError& error);

 private:
  Dialogs& dialogs_;
  std::string name_;
};

}  // namespace zelmar::platform
