// Shows the real windows on an X server and saves what they look like.
// Runs only when ZELMAR_XVFB_SCREENSHOT names the PNG file to write (the
// cancel window and the whole screen go next to it, their names ending in
// "_cancel.png" and "_screen.png", the window's icon in "_icon.png");
// xvfb_screenshot.sh sets it and starts an X server.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <string>

#include "gui_doubles.h"
#include "main_form/clickable_label.h"
#include "main_form/main_form.h"
#include "windows/cancel_form.h"

namespace zelmar::main_form {
namespace {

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
  auto beside = [&main_path](const char* suffix) {
    std::string other = main_path;
    const auto dot = other.rfind(".png");
    other.insert(dot == std::string::npos ? other.size() : dot, suffix);
    return QString::fromStdString(other);
  };
  EXPECT_TRUE(form.grab().save(QString::fromStdString(main_path)));
  EXPECT_TRUE(form.cancel_form().grab().save(beside("_cancel")));
  EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(beside("_screen")));
  EXPECT_TRUE(form.windowIcon().pixmap(48).save(beside("_icon")));
}

}  // namespace
}  // namespace zelmar::main_form
