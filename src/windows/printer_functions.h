// Printer_Functions: printing text line by line on a printer the user picks
// in the printer dialog, with the system's default printer the same after
// printing as before.
//
// The printer dialog and the default-printer setting are reached through
// the interfaces below, so that a print into a PDF file and a cancelled
// dialog can stand in for a real printer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

class QFont;
class QPrinter;
class QWidget;

namespace zelmar::windows {

// A printer as the system names it.
struct PrinterRef {
  std::string device_name;  // the name print jobs are sent to
  std::string driver_name;  // make and model, "" when unknown
  std::string port;         // the device address, "" when unknown
  bool operator==(const PrinterRef&) const = default;
};

// The system's default printer setting.
class DefaultPrinterStore {
 public:
  virtual ~DefaultPrinterStore() = default;
  // The default printer, or nullopt when no default is set. Throws
  // platform::RunError when the setting cannot be read.
  virtual std::optional<PrinterRef> Default() = 0;
  // Makes the printer named `printer.device_name` the default. Throws
  // platform::RunError when no such printer exists or the setting cannot be
  // written.
  virtual void SetDefault(const PrinterRef& printer) = 0;
};

// The printer dialog.
class PrinterDialog {
 public:
  virtual ~PrinterDialog() = default;
  // Lets the user pick a printer and its options, and sets `printer` up for
  // them. Returns false when the user cancelled.
  virtual bool Choose(QPrinter& printer) = 0;
};

// The platform's printer dialog (QPrintDialog), modal to `parent`, or to
// the active window (the help window that asks to print) when `parent` is
// null. Do not pass a window that is disabled while printing runs, such as
// the main window behind the help window: its children are disabled too.
class QtPrinterDialog : public PrinterDialog {
 public:
  explicit QtPrinterDialog(QWidget* parent = nullptr) : parent_(parent) {}
  bool Choose(QPrinter& printer) override;

 private:
  QWidget* parent_;
};

// What printing needs. The referenced services must outlive every use.
struct PrintServices {
  PrinterDialog& dialog;
  DefaultPrinterStore& defaults;
  platform::Dialogs& dialogs;
};

// The default printer, or nullopt when none is set or it cannot be read
// (the error is reported under "GetDefaultPrinter").
std::optional<PrinterRef> GetDefaultPrinter(DefaultPrinterStore& defaults,
                                            platform::Dialogs& dialogs);

// Makes the printer the default; a failure is reported under
// "SetDefaultPrinter".
void SetDefaultPrinter(DefaultPrinterStore& defaults, platform::Dialogs& dialogs,
                       const std::string& device_name, const std::string& driver_name,
                       const std::string& port);

// The least margin left blank on every side of a printed page: real
// printers cannot print up to the paper's edge.
inline constexpr double kPrintMarginMillimeters = 15;

// Sets the page margins of `printer` to at least kPrintMarginMillimeters on
// every side, and never less than the printer's unprintable border or the
// margins already chosen for it.
void SetPrintMargins(QPrinter& printer);

// Prints `lines` on `printer` in `font` inside SetPrintMargins's margins:
// each element on one line of its own,
// empty ones as blank lines, in order, starting a new page when the next
// line would not fit; lines are not wrapped. Ends the document, which sends
// the job. Throws platform::RunError when the printer cannot be opened or
// fails.
void PrintLines(QPrinter& printer, const std::vector<std::string>& lines, const QFont& font);

// Remembers the default printer, shows the printer dialog and prints
// `lines` on the printer chosen there (PrintLines). Cancelling the dialog
// ends it silently: nothing printed, the default printer untouched. A
// failure in printing is reported under "Print_To_Paper". After a print,
// whether it succeeded or failed, a remembered default printer is made the
// default again, so that it is the same afterwards as before.
void Print_To_Paper(const PrintServices& services, const std::vector<std::string>& lines,
                    const QFont& font);

}  // namespace zelmar::windows
