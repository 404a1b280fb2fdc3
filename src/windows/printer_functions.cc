/*
 * Implements the printing helpers: the Qt printer dialog, error-trapped reads and writes of the
 * default printer, margin setup and the page loop that draws the lines. Print_To_Paper ties them
 * together. It remembers the default printer and lets the dialog set up a HighResolution QPrinter.
 * It then prints with PrintLines and writes the remembered default back, both after success and
 * from the trap's failure handler once a printer was chosen. PrintLines throws RunError 482 when
 * the painter cannot begin, a page cannot start or the document cannot end.
 */
#include "windows/printer_functions.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "platform/error_trap.h"
#include "platform/qt/window_placer.h"
#include "platform/run_error.h"

namespace zelmar::windows {

namespace {

using platform::ErrorNumber;
using platform::RunError;

// The classic run-time error of a failing printer.
constexpr auto kPrinterError = static_cast<ErrorNumber>(482);

[[noreturn]] void ThrowPrinterError() { throw RunError(kPrinterError, "Ошибка принтера"); }

}  // namespace

bool QtPrinterDialog::Choose(QPrinter& printer) {
  // With no parent given, the dialog becomes modal to whichever window is active, normally the
  // help window that asked to print.
  QPrintDialog dialog(&printer, parent_ != nullptr ? parent_ : QApplication::activeWindow());
  platform::WindowPlacer::Watch(&dialog);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<PrinterRef> GetDefaultPrinter(DefaultPrinterStore& defaults,
                                            platform::Dialogs& dialogs) {
  std::optional<PrinterRef> printer;
  platform::ErrorTrap trap(dialogs, "GetDefaultPrinter");
  trap.Run([&] {
    trap.step = 1;
    // A RunError from Default() is caught and reported by the trap, so `printer` stays nullopt.
    printer = defaults.Default();
  });
  return printer;
}

void SetDefaultPrinter(DefaultPrinterStore& defaults, platform::Dialogs& dialogs,
                       const std::string& device_name, const std::string& driver_name,
                       const std::string& port) {
  platform::ErrorTrap trap(dialogs, "SetDefaultPrinter");
  trap.Run([&] {
    trap.step = 1;
    defaults.SetDefault({device_name, driver_name, port});
  });
}

void SetPrintMargins(QPrinter& printer) {
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Millimeter);
  const QMarginsF now = layout.margins();
  const QMarginsF least = layout.minimumMargins();
  // For example, a current left margin of 10 mm with a 4.2 mm unprintable border gives 15 mm,
  // while a current 20 mm stays 20 mm.
  const auto side = [](double current, double minimum) {
    return std::max({current, minimum, kPrintMarginMillimeters});
  };
  printer.setPageMargins({side(now.left(), least.left()), side(now.top(), least.top()),
                          side(now.right(), least.right()), side(now.bottom(), least.bottom())},
                         QPageLayout::Millimeter);
}

void PrintLines(QPrinter& printer, const std::vector<std::string>& lines, const QFont& font) {
  SetPrintMargins(printer);
  QPainter painter;
  if (!painter.begin(&printer)) ThrowPrinterError();
  painter.setFont(font);
  const QFontMetrics metrics = painter.fontMetrics();
  const int line_height = metrics.lineSpacing();
  // The viewport is the page area inside the margins, in the printer's device units, as are the
  // font metrics above.
  const int page_height = painter.viewport().height();
  int top = 0;
  for (const std::string& line : lines) {
    // The top > 0 test keeps the first line of every page on that page even when it is taller than
    // the page, so no blank page is started. With line_height 100 and page_height 250, lines go at
    // 0 and 100; the third would end at 300 > 250, so it opens a new page.
    if (top > 0 && top + line_height > page_height) {
      if (!printer.newPage()) ThrowPrinterError();
      top = 0;
    }
    // drawText's y is the baseline, so the ascent is added to the line's top.
    if (!line.empty()) painter.drawText(0, top + metrics.ascent(), QString::fromStdString(line));
    top += line_height;
  }
  if (!painter.end()) ThrowPrinterError();
}

void Print_To_Paper(const PrintServices& services, const std::vector<std::string>& lines,
                    const QFont& font) {
  platform::ErrorTrap trap(services.dialogs, "Print_To_Paper");
  std::optional<PrinterRef> remembered;
  // Does nothing when no default printer was set or it could not be read.
  const auto restore_default = [&] {
    if (remembered)
      SetDefaultPrinter(services.defaults, services.dialogs, remembered->device_name,
                        remembered->driver_name, remembered->port);
  };
  // Stays false when reading the default or the dialog fails or is cancelled, so the failure
  // handler writes no default in those cases.
  bool chosen = false;
  trap.Run(
      [&] {
        trap.step = 1;
        remembered = GetDefaultPrinter(services.defaults, services.dialogs);
        trap.step = 2;
        QPrinter printer(QPrinter::HighResolution);
        chosen = services.dialog.Choose(printer);
        // A cancelled dialog returns before printing, leaving `chosen` false.
        if (!chosen) return;
        trap.step = 3;
        PrintLines(printer, lines, font);
        trap.step = 4;
        // On success the default is written back here; on failure the second lambda does it.
        restore_default();
      },
      [&] {
        // A failed print must not leave another printer as the default.
        if (chosen) restore_default();
      });
}

}  // namespace zelmar::windows
