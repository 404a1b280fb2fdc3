// The real services of the window program: the Qt dialogs, shell and event
// pump, the POSIX file system and environment, the clock-seeded random
// generator, the (empty) registration launcher, the Qt printer dialog and
// the CUPS default printer. main() and the end-to-end test build their
// Program from these.
#pragma once

#include "app/program.h"
#include "platform/posix_environment.h"
#include "platform/posix_file_system.h"
#include "platform/process_launcher.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_shell.h"
#include "windows/cups_default_printer.h"
#include "windows/printer_functions.h"

namespace zelmar::app {

// Needs a QApplication for as long as it is used. Not copyable: Services()
// hands out references into it.
class SystemServices {
 public:
  SystemServices() = default;
  SystemServices(const SystemServices&) = delete;
  SystemServices& operator=(const SystemServices&) = delete;

  ProgramServices Services() {
    return {{dialogs_, shell_, pump_, fs_, env_, random_}, launcher_, printer_dialog_, printers_};
  }

 private:
  platform::QtDialogs dialogs_;
  platform::QtShell shell_;
  platform::QtEventPump pump_;
  platform::PosixFileSystem fs_;
  platform::PosixEnvironment env_;
  platform::ClockRandom random_;
  platform::NoRegistrationLauncher launcher_;
  // Parentless: the help window that asks to print is the active window,
  // while the main window behind it is disabled.
  windows::QtPrinterDialog printer_dialog_{nullptr};
  windows::CupsDefaultPrinterStore printers_;
};

}  // namespace zelmar::app
