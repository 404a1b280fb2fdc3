// Stand-ins for the printer dialog and the system's default printer.
#pragma once

#include <QPrinter>
#include <optional>
#include <string>
#include <vector>

#include "windows/printer_functions.h"

namespace zelmar::windows {

// The default-printer setting, held in memory.
class FakeDefaultPrinter : public DefaultPrinterStore {
 public:
  std::optional<PrinterRef> Default() override { return current; }
  void SetDefault(const PrinterRef& printer) override {
    set_calls.push_back(printer);
    current = printer;
  }

  std::optional<PrinterRef> current;
  std::vector<PrinterRef> set_calls;
};

// A printer dialog where the user picks a printer set to PDF output into
// `output`; with `picked_becomes_default` it also makes the picked printer
// the system default, as some platforms' dialogs do. `cancel` cancels.
class PdfPrinterDialog : public PrinterDialog {
 public:
  PdfPrinterDialog(std::string output, FakeDefaultPrinter& defaults)
      : output_(std::move(output)), defaults_(defaults) {}

  bool Choose(QPrinter& printer) override {
    ++shown;
    if (cancel) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(output_));
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (picked_becomes_default) defaults_.current = PrinterRef{"PDF", "Qt PDF", output_};
    return true;
  }

  bool cancel = false;
  bool picked_becomes_default = false;
  int shown = 0;

 private:
  std::string output_;
  FakeDefaultPrinter& defaults_;
};

}  // namespace zelmar::windows
