/*
 * Tests Print_To_Paper and SetPrintMargins against a PdfPrinterDialog that writes into a temporary
 * folder and a FakeDefaultPrinter that records the defaults set. The tests cover line-by-line
 * printing across pages, restoring the default printer after the dialog changes it, and the
 * cancel, no-default and failure paths with their messages. CupsDefaultPrinterStore is also
 * checked against an unreachable CUPS server.
 */
#include "windows/printer_functions.h"

#include <cups/cups.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "pdf_lines.h"
#include "platform/testing/fake_dialogs.h"
#include "print_doubles.h"
#include "windows/cups_default_printer.h"
#include "windows/help_text.h"
#include "windows/serif_font.h"

namespace zelmar::windows {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// SetUp makes this the current default, and the tests expect to find it again after printing.
const PrinterRef kOffice{"Office", "HP LaserJet 4", "socket://10.0.0.5"};

class PrintToPaperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    defaults_.current = kOffice;
  }

  std::vector<PdfLine> Printed() {
    auto lines = ReadPdfLines(pdf_);
    // A failed read becomes a test failure and an empty list, so the callers can go on.
    if (!lines) ADD_FAILURE() << "pdftotext could not read " << pdf_;
    return lines.value_or(std::vector<PdfLine>{});
  }

  void Print(const std::vector<std::string>& lines) {
    Print_To_Paper({dialog_, defaults_, dialogs_}, lines, SerifFont(12));
  }

  QTemporaryDir dir_;
  std::string pdf_ = dir_.filePath("out.pdf").toStdString();
  FakeDefaultPrinter defaults_;
  PdfPrinterDialog dialog_{pdf_, defaults_};
  zelmar::testing::FakeDialogs dialogs_;
};

// Enough lines for three pages, with blank lines here and there, also
// where a page breaks.
TEST_F(PrintToPaperTest, PrintsEachLineOnItsOwnLineAcrossPages) {
  std::string text;
  for (int i = 0; i < 150; ++i) {
    if (i > 0) text += "\r\n";
    if (i % 7 != 3 && i % 11 != 5) text += "Строка " + std::to_string(i) + " из 150";
  }
  const std::vector<std::string> lines = SplitLines(text);
  // There is no separator after the last line, so the split gives exactly 150 lines.
  ASSERT_EQ(lines.size(), 150u);

  Print(lines);

  const std::vector<PdfLine> printed = Printed();
  ExpectPrintedLineByLine(printed, lines);
  ASSERT_FALSE(printed.empty());
  // The last line falls on page index 2 or later, so the text spans at least three pages.
  EXPECT_GE(printed.back().page, 2);
  // Full pages: the text reaches down to the bottom margin and no further.
  ExpectTextMarginsAtLeast(pdf_, kPrintMarginMillimeters);
  EXPECT_THAT(dialogs_.Texts(), IsEmpty());
}

// Margins chosen in the printer dialog that are larger stay as chosen.
TEST_F(PrintToPaperTest, LargerMarginsChosenInTheDialogStay) {
  QPrinter printer(QPrinter::HighResolution);
  // In the order left, top, right, bottom; only the 10 mm top is expected to change, to the
  // program's margin.
  printer.setPageMargins({30, 10, 40, 50}, QPageLayout::Millimeter);
  SetPrintMargins(printer);
  const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
  EXPECT_NEAR(margins.left(), 30, 0.01);
  EXPECT_NEAR(margins.top(), kPrintMarginMillimeters, 0.01);
  EXPECT_NEAR(margins.right(), 40, 0.01);
  EXPECT_NEAR(margins.bottom(), 50, 0.01);
}

TEST_F(PrintToPaperTest, DefaultPrinterIsTheSameAfterwards) {
  // The dialog sets its pick as the system default, so the earlier default must be set back
  // exactly once.
  dialog_.picked_becomes_default = true;
  Print({"Одна строка"});
  EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf_)));
  EXPECT_EQ(defaults_.current, kOffice);
  EXPECT_THAT(defaults_.set_calls, ElementsAre(kOffice));
}

TEST_F(PrintToPaperTest, WithoutADefaultPrinterPrintsAndRestoresNothing) {
  defaults_.current.reset();
  // With no default there is nothing to restore and no set call.
  Print({"Одна строка"});
  EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf_)));
  EXPECT_THAT(defaults_.set_calls, IsEmpty());
  EXPECT_THAT(dialogs_.Texts(), IsEmpty());
}

TEST_F(PrintToPaperTest, CancelledDialogPrintsNothingAndLeavesTheDefault) {
  // The dialog is still shown once, but nothing is written and the default is left as it was.
  dialog_.cancel = true;
  Print({"Одна строка"});
  EXPECT_EQ(dialog_.shown, 1);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf_)));
  EXPECT_THAT(defaults_.set_calls, IsEmpty());
  EXPECT_EQ(defaults_.current, kOffice);
  EXPECT_THAT(dialogs_.Texts(), IsEmpty());
}

TEST_F(PrintToPaperTest, FailedPrintIsReportedAndStillRestoresTheDefault) {
  // The folder does not exist, so writing the PDF fails; the fixture's dialog_ still holds the old
  // path, so a new dialog is built here.
  pdf_ = dir_.filePath("missing-folder/out.pdf").toStdString();
  PdfPrinterDialog dialog(pdf_, defaults_);
  dialog.picked_becomes_default = true;
  Print_To_Paper({dialog, defaults_, dialogs_}, {"Одна строка"}, SerifFont(12));
  EXPECT_THAT(dialogs_.Texts(),
              ElementsAre("Ошибка функции Print_To_Paper №482, 'Ошибка принтера', строка 3"));
  EXPECT_EQ(defaults_.current, kOffice);
}

// Without a CUPS server there is no default to remember and none to set.
TEST(CupsDefaultPrinterStoreTest, WithoutAServerNamesNoDefault) {
  // Points CUPS at a socket that does not exist; cupsSetServer(nullptr) at the end returns to the
  // default server for later tests.
  cupsSetServer("/nonexistent/cups.sock");
  CupsDefaultPrinterStore store;
  EXPECT_EQ(store.Default(), std::nullopt);
  zelmar::testing::FakeDialogs dialogs;
  // With no server, setting a default must be reported through dialogs with the expected message.
  SetDefaultPrinter(store, dialogs, "Nowhere", "", "");
  EXPECT_THAT(dialogs.Texts(),
              ElementsAre("Ошибка функции SetDefaultPrinter №68, 'Устройство недоступно', "
                          "строка 1"));
  cupsSetServer(nullptr);
}

}  // namespace
}  // namespace zelmar::windows
