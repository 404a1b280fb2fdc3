// The whole main window with its state, driven through the platform's test
// doubles: scripted dialogs that record every box, a counting pump whose
// hook runs at every yield of a job, the real file system (whose write
// probe can be made to fail), TEMP in a private folder, and the settings
// file in that folder too.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui_doubles.h"
#include "main_form/main_window.h"
#include "platform/posix_file_system.h"
#include "platform/run_error.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_environment.h"
#include "platform/testing/fake_pump.h"
#include "platform/testing/temp_dir.h"

namespace zelmar::testing {

// FakeDialogs that also keeps each input box's title and options.
class ScriptedDialogs : public FakeDialogs {
 public:
  struct Input {
    std::string prompt;
    std::string title;
    platform::InputOptions options;
  };
  std::vector<Input> inputs;

  std::string InputBox(const std::string& prompt, const std::string& title,
                       const platform::InputOptions& options = {}) override {
    inputs.push_back({prompt, title, options});
    return FakeDialogs::InputBox(prompt, title, options);
  }
};

// The real file system; the write probe's unique file fails with
// `probe_error` when one is set.
class ProbeFailingFileSystem : public platform::PosixFileSystem {
 public:
  std::optional<platform::ErrorNumber> probe_error;

  std::string CreateUniqueTextFile(const std::string& folder, const std::string& prefix,
                                   const std::string& suffix) override {
    if (probe_error) throw platform::RunError(*probe_error);
    return PosixFileSystem::CreateUniqueTextFile(folder, prefix, suffix);
  }
};

class MainWindowFixture : public ::testing::Test {
 protected:
  MainWindowFixture() {
    env.vars["TEMP"] = temp_folder;
    window = NewWindow();
  }

  // Another window over the same services and settings file.
  std::unique_ptr<main_form::MainWindow> NewWindow() {
    auto made = std::make_unique<main_form::MainWindow>(
        main_form::MainWindowServices{dialogs, shell, pump, fs, env, random}, settings_path);
    // Ticks come only from the tests, never from the clock.
    made->form().controls().Timer_Process->stop();
    return made;
  }

  main_form::Main_form& form() { return window->form(); }
  const main_form::MainFormControls& c() { return window->form().controls(); }
  engine::ProcessingState& state() { return window->processing_state(); }
  void Tick() { form().Timer_Process_Timer(); }

  // Fills the request and presses "Запуск". `type_work` 1 selects decoding
  // before the source is set, so the type reaction does not drop it. The
  // pump's yields are counted from this run's first.
  void Run(const std::string& source, const std::string& dest, int Method = 1, int type_work = 0) {
    (type_work == 1 ? c().Type_decoding : c().Type_coding)->setChecked(true);
    (Method == 1   ? c().Method_nopassword
     : Method == 2 ? c().Method_password
                   : c().Method_combo)
        ->setChecked(true);
    c().File_source->setText(QString::fromStdString(source));
    c().File_dest->setText(QString::fromStdString(dest));
    pump.yields = 0;
    c().Command_run->click();
  }

  std::vector<std::string> Messages() const { return dialogs.Texts(); }

  TempDir dir;
  std::string temp_folder = dir.MakeDir("temp");
  std::string settings_path = dir / "Settings.ini";
  ScriptedDialogs dialogs;
  RecordingShell shell;
  FakeCancel unused_cancel;  // jobs read the window's own cancel window
  FakePump pump{unused_cancel};
  ProbeFailingFileSystem fs;
  FakeEnvironment env;
  SeededRandom random;
  std::unique_ptr<main_form::MainWindow> window;
};

}  // namespace zelmar::testing
