// One job through the real window, for bench/whole_program.sh: the program's
// own main window built by app::Program with the real Qt event pump, the
// POSIX file system and environment, and only the dialogs scripted (every
// password box answers the password, an overwrite question answers Yes, the
// report is printed). The request is filled into the window's fields and
// "Запуск" is clicked, as a user would.
//
//   zelmar_window_bench encode|decode METHOD PASSWORD_FILE SOURCE DEST_FOLDER
//
// Prints the seconds the click took (the whole job, with the window's timer
// and indicators live) and the processor seconds this process used meanwhile,
// "wall cpu", and exits 0 when the run reported success. Run it
// with QT_QPA_PLATFORM=offscreen to need no display. The window's settings
// file goes to a private folder made for the run.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/posix_environment.h"
#include "platform/posix_file_system.h"
#include "platform/process_launcher.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_shell.h"
#include "settings/window_settings.h"
#include "windows/cups_default_printer.h"
#include "windows/printer_functions.h"

namespace {

class ScriptedDialogs : public zelmar::platform::Dialogs {
 public:
  explicit ScriptedDialogs(std::string password) : password_(std::move(password)) {}
  void MsgBox(const std::string& text) override { messages.push_back(text); }
  bool MsgBoxWithAction(const std::string& text, const std::string&) override {
    messages.push_back(text);
    return false;
  }
  bool AskYesNo(const std::string&) override { return true; }
  std::string InputBox(const std::string&, const std::string&,
                       const zelmar::platform::InputOptions&) override {
    return password_;
  }
  std::vector<std::string> messages;

 private:
  std::string password_;
};

double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr char kSuccess[] = "Операция завершена успешно, файл: ";

int Usage() {
  std::cerr << "usage: zelmar_window_bench encode|decode METHOD PASSWORD_FILE SOURCE DEST_FOLDER\n";
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 6) return Usage();
  const std::string work = argv[1];
  const int method = std::atoi(argv[2]);
  if ((work != "encode" && work != "decode") || method < 1 || method > 3) return Usage();
  std::string password;
  std::getline(std::ifstream(argv[3]), password);
  const std::string source = std::filesystem::absolute(argv[4]).string();
  const std::string dest = std::filesystem::absolute(argv[5]).string();

  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qt_argc = 1;
  QApplication app(qt_argc, argv);

  // The settings file, and so the window's saved state, of this run only.
  char folder_template[] = "/tmp/zelmar-window-bench.XXXXXX";
  const char* folder = mkdtemp(folder_template);
  if (folder == nullptr) return 1;

  ScriptedDialogs dialogs(password);
  zelmar::platform::QtShell shell;
  zelmar::platform::QtEventPump pump;
  zelmar::platform::PosixFileSystem fs;
  zelmar::platform::PosixEnvironment env;
  zelmar::platform::ClockRandom random;
  zelmar::platform::NoRegistrationLauncher launcher;
  zelmar::windows::QtPrinterDialog printer_dialog{nullptr};
  zelmar::windows::CupsDefaultPrinterStore printers;
  const zelmar::app::ProgramServices services{
      {dialogs, shell, pump, fs, env, random}, launcher, printer_dialog, printers};
  {
    // A first start opens the help; its saved settings make the next start
    // an ordinary one.
    zelmar::app::Program first(services, folder);
    first.window().Settings(zelmar::settings::kSave);
  }
  int status = 1;
  {
    zelmar::app::Program program(services, folder);
    program.Show();
    const auto& c = program.form().controls();
    (work == "decode" ? c.Type_decoding : c.Type_coding)->setChecked(true);
    (method == 1   ? c.Method_nopassword
     : method == 2 ? c.Method_password
                   : c.Method_combo)
        ->setChecked(true);
    c.Check_code_file->setChecked(false);  // as zelmar-cli: no verifying pass
    c.Check_method_name->setChecked(false);
    c.Check_rewrite->setChecked(true);
    c.File_source->setText(QString::fromStdString(source));
    c.File_dest->setText(QString::fromStdString(dest));
    QApplication::processEvents();

    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = ProcessorSeconds();
    c.Command_run->click();
    const double cpu = ProcessorSeconds() - cpu_start;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    for (const std::string& message : dialogs.messages) std::cerr << message << "\n";
    if (dialogs.messages.size() == 1 && dialogs.messages[0].rfind(kSuccess, 0) == 0) status = 0;
    std::printf("%.3f %.3f\n", took.count(), cpu);
  }
  std::filesystem::remove_all(folder);
  return status;
}
