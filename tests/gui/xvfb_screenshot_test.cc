// Shows the real windows on an X server and saves what they look like.
// Runs only when ZELMAR_XVFB_SCREENSHOT names the PNG file to write (the
// cancel window goes next to it, its name ending in "_cancel.png");
// xvfb_screenshot.sh sets it and starts an X server.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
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

  const std::string main_path = path;
  std::string cancel_path = main_path;
  const auto dot = cancel_path.rfind(".png");
  cancel_path.insert(dot == std::string::npos ? cancel_path.size() : dot, "_cancel");
  EXPECT_TRUE(form.grab().save(QString::fromStdString(main_path)));
  EXPECT_TRUE(form.cancel_form().grab().save(QString::fromStdString(cancel_path)));
}

}  // namespace
}  // namespace zelmar::main_form
