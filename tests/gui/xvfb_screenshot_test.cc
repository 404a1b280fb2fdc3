// Shows the real windows on an X server and saves what they look like.
// Runs only when ZELMAR_XVFB_SCREENSHOT names the PNG file to write (the
// cancel window and the whole screen go next to it, their names ending in
// "_cancel.png" and "_screen.png", the window's icon in "_icon.png");
// xvfb_screenshot.sh sets it and starts an X server. A second test runs a
// job through the window and saves the screen in the middle of it
// ("_run.png") and the window after it ("_after.png").
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <string>

#include "gui_doubles.h"
#include "main_form/clickable_label.h"
#include "main_form/main_form.h"
#include "main_window_fixture.h"
#include "windows/cancel_form.h"

namespace zelmar::main_form {
namespace {

// The PNG path beside `main_path` with `suffix` before ".png".
QString Beside(const std::string& main_path, const char* suffix) {
  std::string other = main_path;
  const auto dot = other.rfind(".png");
  other.insert(dot == std::string::npos ? other.size() : dot, suffix);
  return QString::fromStdString(other);
}

TEST(XvfbScreenshotTest, SavesTheWindowsAsShownOnARealScreen) {
  const char* path = std::getenv("ZELMAR_XVFB_SCREENSHOT");
  if (path == nullptr || *path == '\0') GTEST_SKIP() << "ZELMAR_XVFB_SCREENSHOT is not set";
  ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb");

  testing::RecordingDialogs dialogs;
  testing::RecordingShell shell;
  Main_form form(dialogs, shell);
  form.SetWebAddresses(ProgramWebAddresses());
  form.controls().Label_url_program->setText(
      QString::fromStdString(form.web_addresses().URL_Program));
  form.controls().File_source->setText("/home/user/Документы/report.doc");
  form.controls().File_dest->setText("/home/user/out/");
  form.Method_combo_Click();
  IndicatorView view;
  view.progress_bar = 100;
  view.progress_bar_aes = 37;
  view.percents = "37";
  view.time = "0:04:57";
  view.time_visible = true;
  view.approximately_visible = true;
  view.check_visible = true;
  form.ShowIndicators(view);
  form.show();
  form.cancel_form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.cancel_form()));
  QTest::qWait(200);

  // The main window alone, the cancel window alone, and the whole screen
  // with the cancel window over the main window.
  const std::string main_path = path;
  auto beside = [&main_path](const char* suffix) { return Beside(main_path, suffix); };
  EXPECT_TRUE(form.grab().save(QString::fromStdString(main_path)));
  EXPECT_TRUE(form.cancel_form().grab().save(beside("_cancel")));
  EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(beside("_screen")));
  EXPECT_TRUE(form.windowIcon().pixmap(48).save(beside("_icon")));
}

class XvfbRunTest : public testing::MainWindowFixture {};

TEST_F(XvfbRunTest, ShowsTheWindowDuringAndAfterARun) {
  const char* path = std::getenv("ZELMAR_XVFB_SCREENSHOT");
  if (path == nullptr || *path == '\0') GTEST_SKIP() << "ZELMAR_XVFB_SCREENSHOT is not set";
  ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb");

  const std::string source = dir.Write("report.doc", testing::PseudoRandomBytes(200000, 4));
  const std::string out = dir.MakeDir("out");
  form().Method_combo_Click();
  form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));

  // Halfway through the swap stage.
  bool saved = false;
  pump.on_yield = [&](long) {
    if (saved || c().ProgressBar->value() < 50) return;
    saved = true;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form().cancel_form()));
    QTest::qWait(300);
    EXPECT_FALSE(form().isEnabled());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(Beside(path, "_run")));
  };
  Run(source, out);
  EXPECT_TRUE(saved);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("Операция завершена успешно, файл: " + out + "report.zlm", 0), 0u);
  QTest::qWait(300);
  EXPECT_TRUE(form().grab().save(Beside(path, "_after")));
}

}  // namespace
}  // namespace zelmar::main_form
