/*
 * Tests the help text, the SplitLines helper and the help window. The text is checked for the
 * program's quoted captions, for its length, and for every line fitting a printed A4 line in the
 * 12-point serif face. Each window is built with PrintServices made of a PdfPrinterDialog writing
 * to a temporary PDF, a fake default-printer store and fake dialogs, plus a callback that counts
 * owner enables. The printed help is read back from the PDF with the pdf_lines helpers.
 */
#include "windows/help_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "pdf_lines.h"
#include "platform/testing/fake_dialogs.h"
#include "print_doubles.h"
#include "windows/form_slot.h"
#include "windows/help_text.h"
#include "windows/serif_font.h"

namespace zelmar::windows {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The help as one line of words, so that quotations may span lines.
std::string Flowing(std::string_view text) {
  // simplified turns every run of whitespace, line breaks included, into one blank and trims the
  // ends, so a quotation broken across lines still matches as one substring.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
      .simplified()
      .toStdString();
}

TEST(HelpTextTest, QuotesTheProgramsOwnCaptionsForEveryTopic) {
  const std::string help = Flowing(HelpText());
  for (const char* quoted :
       {// purpose, advantages and drawbacks
        "кодирует", "Достоинства", "бесплатна", "Недостатки", "один файл",
        // the fields and the type of work
        "«Исходный файл»", "«Путь сохранения результата»", "«Тип обработки»", "«Кодирование»",
        "«Раскодирование»",
        // the methods and what they protect against
        "«Без пароля (быстрее, ненадежно)»", "«С паролем»", "«Комбо (медленнее, очень надежно)»",
        "Это не шифрование", "ECB", "10000 байт", "Забытый пароль восстановить невозможно",
        // the options, the link, the indicators, the run button
        "«Проверять целостность после шифрования»", "«Удалять результат при провале»",
        "«Включить в имя файла метод кодирования»", "«Автоматически перезаписывать файлы»",
        "«Посещать сайт автора при выходе»", "«Ссылка на страницу обновлений программы:»",
        "«Индикаторы работы»", "«Отмена»", "«Запуск»",
        "«Похоже, вы занимаетесь брутфорсом. Прекратите это.»",
        // settings and speed
        "Settings.ini", "удалите этот файл", "Самый медленный метод — «Комбо»"}) {
    EXPECT_THAT(help, HasSubstr(quoted));
  }
  // The file extension must appear in capitals only.
  EXPECT_THAT(help, HasSubstr(".ZLM"));
  EXPECT_THAT(help, Not(HasSubstr(".zlm")));
  // Counted in UTF-16 units, one per Cyrillic letter, rather than UTF-8 bytes, which would be
  // about twice as many; the limits are exclusive.
  const auto characters = QString::fromUtf8(HelpText().data()).size();
  EXPECT_GT(characters, 3200);
  EXPECT_LT(characters, 4000);
}

// Printing does not wrap, so every line must fit an A4 page inside the
// print margins as it stands.
TEST(HelpTextTest, EveryLineFitsAPrintedA4Line) {
  // The PDF format needs no physical printer, and SetPrintMargins gives the same printable width
  // that printing uses.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  SetPrintMargins(printer);
  // The metrics are built for the printer device, so advances are in device pixels like the
  // page-rectangle width.
  const QFontMetrics metrics(SerifFont(12), &printer);
  const int width = printer.pageRect(QPrinter::DevicePixel).toRect().width();
  for (const std::string& line : SplitLines(HelpText())) {
    // The streamed line names the one that overflows.
    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(line)), width) << line;
  }
}

TEST(SplitLinesTest, KeepsEmptyLinesAndAcceptsBothLineEnds) {
  using Lines = std::vector<std::string>;
  // An empty input still gives one empty line, and a trailing line end gives a final empty line.
  EXPECT_EQ(SplitLines(""), Lines{""});
  EXPECT_EQ(SplitLines("a\r\n\r\nb"), (Lines{"a", "", "b"}));
  EXPECT_EQ(SplitLines("a\n\nb\n"), (Lines{"a", "", "b", ""}));
}

class HelpFormTest : public ::testing::Test {
 protected:
  std::unique_ptr<Help_form> Load() {
    return std::make_unique<Help_form>(PrintServices{dialog_, defaults_, dialogs_},
                                       [this] { ++enabled_; });
  }

  QTemporaryDir dir_;
  // dir_ is declared above, so it exists when the PDF path is built from it; dialog_ likewise
  // comes after pdf_ and defaults_.
  std::string pdf_ = dir_.filePath("help.pdf").toStdString();
  FakeDefaultPrinter defaults_;
  PdfPrinterDialog dialog_{pdf_, defaults_};
  zelmar::testing::FakeDialogs dialogs_;
  int enabled_ = 0;
};

TEST_F(HelpFormTest, ShowsTheHelpReadOnlyInASerifFace) {
  auto form = Load();
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Справка"));
  auto* box = form->findChild<QPlainTextEdit*>("Textbox_help");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isReadOnly());
  EXPECT_EQ(form->Text(), std::string(HelpText()));
  EXPECT_EQ(box->font().pointSize(), 12);
  // Any of three serif families is accepted; QFontInfo reports the family actually resolved on
  // this machine.
  EXPECT_THAT((std::vector<std::string>{"Times New Roman", "Liberation Serif", "Tinos"}),
              ::testing::Contains(QFontInfo(box->font()).family().toStdString()));
  auto* print = form->findChild<QPushButton*>("Command_print_help");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->text(), QString::fromUtf8("Печать справки"));
}

TEST_F(HelpFormTest, PrintButtonPrintsTheHelpLineByLine) {
  auto form = Load();
  QTest::mouseClick(form->findChild<QPushButton*>("Command_print_help"), Qt::LeftButton);
  const auto printed = ReadPdfLines(pdf_);
  // An empty result means pdftotext could not run, and the checks below would then be meaningless.
  ASSERT_TRUE(printed.has_value());
  ExpectPrintedLineByLine(*printed, SplitLines(HelpText()));
  // Every word must keep at least the program's print margin from each page edge.
  ExpectTextMarginsAtLeast(pdf_, kPrintMarginMillimeters);
  EXPECT_THAT(dialogs_.Texts(), IsEmpty());
}

TEST_F(HelpFormTest, FocusTimerRunsOnceAfterEachLoad) {
  FormSlot<Help_form> slot([this] { return Load(); });
  auto* timer = slot.Load().findChild<QTimer*>("Timer_correct_focus");
  // The timer is running right after loading and must stop within a second by itself.
  EXPECT_TRUE(timer->isActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 1000));
  EXPECT_THAT(dialogs_.Texts(), IsEmpty());
}

TEST_F(HelpFormTest, ClosingTheShownWindowEnablesTheOwnerAndUnloads) {
  FormSlot<Help_form> slot([this] { return Load(); });
  Help_form& first = slot.Load();
  first.show();
  first.close();
  EXPECT_EQ(enabled_, 1);
  EXPECT_FALSE(slot.IsLoaded());

  // Shown again, it is a new window with its timer running again.
  Help_form& second = slot.Load();
  EXPECT_TRUE(second.findChild<QTimer*>("Timer_correct_focus")->isActive());
  slot.Unload();  // hidden: the owner is not touched
  EXPECT_EQ(enabled_, 1);
}

TEST_F(HelpFormTest, EscapeClosesTheWindowLikeItsCloseBox) {
  FormSlot<Help_form> slot([this] { return Load(); });
  Help_form& form = slot.Load();
  form.show();
  form.activateWindow();
  // Without an active window the Escape key would not reach the text box.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(form.findChild<QPlainTextEdit*>("Textbox_help"), Qt::Key_Escape);
  EXPECT_EQ(enabled_, 1);
  EXPECT_FALSE(slot.IsLoaded());
}

}  // namespace
}  // namespace zelmar::windows
