// The main window with everything it keeps for its whole life: the
// processing state, the indicator state mirrored into its widgets (which
// keep their look while a run disables the window), its settings and the
// run command, wired to the window's hooks (the run button and the
// one-second tick). The dialogs a job opens stop the indicators' time count
// while they are open.
//
// Start-up and shut-down (app::Program) build on this object: they call
// Settings(settings::kRestore) where the window loads and
// Settings(settings::kSave) where it unloads, set the remaining hooks
// (help, chooser, unload) and show form().
#pragma once

#include <cstdint>
#include <string>

#include "engine/indicator_state.h"
#include "engine/processing_state.h"
#include "engine/user_wait.h"
#include "main_form/indicator_mirror.h"
#include "main_form/main_form.h"
#include "main_form/main_form_settings.h"
#include "main_form/run_command.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/event_pump.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/shell.h"

namespace zelmar::main_form {

// The services the window works with. The window's own cancel window is
// the cancel flag of its jobs, so it is not among them.
struct MainWindowServices {
  platform::Dialogs& dialogs;
  platform::Shell& shell;
  platform::EventPump& pump;
  platform::FileSystem& fs;
  platform::Environment& env;
  platform::Random& random;
};

class MainWindow {
 public:
  // Creates the window hidden with its design-time values; `settings_path`
  // is the settings file (settings/settings_path.h). The services are not
  // owned and must outlive the window.
  MainWindow(const MainWindowServices& services, std::string settings_path);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  Main_form& form() { return form_; }
  engine::ProcessingState& processing_state() { return state_; }
  engine::IndicatorState& indicators() { return indicators_; }
  // The services as a job sees them, the cancel window as its cancel flag
  // and the dialogs wrapped so that their time is not counted as work.
  platform::Platform& platform() { return platform_; }
  RunCommand& run_command() { return run_command_; }

  // Settings(mode, Main_form): settings::kRestore or settings::kSave.
  void Settings(std::int16_t mode) { settings_.Settings(mode); }
  const std::string& settings_path() const { return settings_.settings_path(); }

 private:
  engine::ProcessingState state_;
  engine::IndicatorState indicators_;
  Main_form form_;
  engine::UserWaitDialogs run_dialogs_;
  platform::Platform platform_;
  IndicatorMirror mirror_;
  MainFormSettings settings_;
  RunCommand run_command_;
};

}  // namespace zelmar::main_form
