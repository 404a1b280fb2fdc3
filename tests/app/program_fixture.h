// The whole program as main() builds it, over the platform's test doubles:
// recording dialogs, shell and registration launcher, a counting pump, the
// real file system, a printer dialog that is always cancelled, and a
// program folder (with a blank in its path) inside a private folder, where
// the settings file goes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "gui_doubles.h"
#include "platform/posix_file_system.h"
#include "platform/process_launcher.h"
#include "platform/run_error.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_environment.h"
#include "platform/testing/fake_pump.h"
#include "platform/testing/temp_dir.h"
#include "print_doubles.h"

namespace zelmar::testing {

// Records the command lines; fails to start them with `error` when set.
class RecordingLauncher : public platform::ProcessLauncher {
 public:
  void StartDetached(const std::string& command_line) override {
    if (error) throw platform::RunError(*error);
    started.push_back(command_line);
  }
  std::vector<std::string> started;
  std::optional<platform::ErrorNumber> error;
};

class ProgramFixture : public ::testing::Test {
 protected:
  ProgramFixture() {
    env.vars["TEMP"] = dir.MakeDir("temp");
    printer_dialog.cancel = true;
  }

  // Starts the program and shows its main window. The one-second tick comes
  // from the tests only.
  std::unique_ptr<app::Program> Start() {
    auto program = std::make_unique<app::Program>(
        app::ProgramServices{
            {dialogs, shell, pump, fs, env, random}, launcher, printer_dialog, printers},
        program_folder);
    program->form().controls().Timer_Process->stop();
    program->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&program->form()));
    return program;
  }

  // The window that has the focus becomes `expected` (false when it does
  // not within the wait).
  static bool BecomesActive(QWidget* expected) {
    return QTest::qWaitFor([expected] { return QApplication::activeWindow() == expected; });
  }

  std::string SettingsFile() const { return program_folder + "/Settings.ini"; }

  TempDir dir;
  // Without its closing separator, as the program's folder is given.
  std::string program_folder = [this] {
    std::string folder = dir.MakeDir("program folder");
    folder.pop_back();
    return folder;
  }();
  FakeDialogs dialogs;
  RecordingShell shell;
  FakeCancel unused_cancel;  // jobs read the main window's own cancel window
  FakePump pump{unused_cancel};
  platform::PosixFileSystem fs;
  FakeEnvironment env;
  SeededRandom random;
  RecordingLauncher launcher;
  windows::FakeDefaultPrinter printers;
  windows::PdfPrinterDialog printer_dialog{dir / "unused.pdf", printers};
};

}  // namespace zelmar::testing
