// Program: the window program from start to end.
//
// Creating a Program is creating the main window: Form_Initialize (the
// registration commands and the web addresses), then Form_Load (the saved
// settings, the secondary windows loaded hidden, the help on a start without
// a settings file, the indicators for the selected method). Show() puts the
// main window on screen; closing it runs Form_Unload (the author's site when
// Check_site is ticked, the settings saved, the secondary windows unloaded),
// after which no window is left and the event loop ends.
//
// The Program owns the main window with its state, the chooser and help
// windows (through their FormSlots) and the program-wide values: the web
// addresses, the settings file path and the chooser's mode and remembered
// place. The services are not owned and must outlive it.
//
// The secondary windows are never Qt children of the main window (a disabled
// parent disables its children); they are kept above it through their
// native windows' transient parent.
#pragma once

#include <QStringList>
#include <string>

#include "main_form/main_window.h"
#include "main_form/web_addresses.h"
#include "platform/process_launcher.h"
#include "windows/choose_file_form.h"
#include "windows/chooser_choice.h"
#include "windows/form_slot.h"
#include "windows/help_form.h"
#include "windows/printer_functions.h"

namespace zelmar::app {

// The message for a command-line path that names no file or folder; the
// path follows it.
inline constexpr char kPathNotFound[] = "Файл или папка не найдены: ";

struct ProgramServices {
  main_form::MainWindowServices window;
  platform::ProcessLauncher& launcher;
  windows::PrinterDialog& printer_dialog;
  windows::DefaultPrinterStore& default_printer;
};

class Program {
 public:
  // Runs Form_Initialize and Form_Load; the main window stays hidden until
  // Show(). `program_folder` is the folder of the running program, without
  // a closing separator.
  Program(const ProgramServices& services, std::string program_folder);
  // Deletes the windows without running any unload reaction.
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Shows the main window; a help window opened at load comes in front of
  // it with the focus.
  void Show();

  // The paths named on the command line (the program's name and Qt's own
  // options taken out), after the saved settings, so they win over them: a
  // file becomes the source with its folder as the destination (a ".zlm"
  // file selects "Раскодирование"), a folder the destination; a "file:"
  // URL counts as its path, an empty argument as none. Later paths win over
  // earlier ones. A path that names nothing is reported with kPathNotFound
  // and the path, and the request keeps what it had.
  void OpenArguments(const QStringList& paths);

  main_form::MainWindow& window() { return window_; }
  main_form::Main_form& form() { return window_.form(); }
  windows::FormSlot<windows::Choose_file_form>& chooser() { return chooser_; }
  windows::FormSlot<windows::Help_form>& help() { return help_; }
  windows::ChooserState& chooser_state() { return chooser_state_; }
  const main_form::WebAddresses& web_addresses() const { return web_; }
  const std::string& settings_path() const { return window_.settings_path(); }

  // The registration command lines Form_Initialize starts for the program
  // folder `program_folder`: "regsvr32 " & folder & "/" & library & " /s",
  // the folder unquoted.
  static std::string RegistrationCommand(const std::string& program_folder, const char* library);

  // Choose_File: shows the loaded chooser over the main window and disables
  // the main window. The chooser enables it again when it unloads.
  void Choose_File();

  // Closes the main window for a request to end the program that came from
  // outside (the session ends): unloads the chooser and the help window
  // when they are open, then closes the window as the user would, which
  // runs Form_Unload and saves the settings; the author's site is not
  // opened, whatever Check_site says, since nobody is there to read it.
  // While a job runs the window cannot close: returns false, changing
  // nothing but the two secondary windows, and the caller tries again once
  // the job has returned. True once the window is closed.
  bool CloseForTermination();

 private:
  void Form_Initialize();
  void Form_Load();
  void Form_Unload();
  // The hooks' bodies: the help window made visible, the chooser loaded for
  // `mode`, opened and captioned.
  void ShowHelp();
  void OpenChooser(std::int16_t mode, const std::string& caption);
  // Shows `window` above the main window (centred over it when it was not
  // on screen) and gives it the focus.
  void ShowAbove(QWidget& window);
  // Moves `window` to the middle of the main window, inside the screen.
  void CenterOverMainWindow(QWidget& window);

  ProgramServices services_;
  std::string program_folder_;
  main_form::WebAddresses web_;
  windows::ChooserState chooser_state_;
  main_form::MainWindow window_;
  // After the main window: the windows go before the window they refer to.
  windows::FormSlot<windows::Choose_file_form> chooser_;
  windows::FormSlot<windows::Help_form> help_;
  // Set by CloseForTermination: Form_Unload leaves the author's site alone.
  bool terminating_ = false;
};

}  // namespace zelmar::app
