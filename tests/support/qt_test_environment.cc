// One QApplication for the whole test program, created before the first
// test and destroyed after the last; linked into every Qt test program.
// Without a chosen platform the tests run offscreen. On the offscreen
// platform the screen is a common 1280x1024 desktop rather than the
// platform's small default, so that the main window fits on it as it would
// on a user's screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryFile>
#include <memory>

namespace {

constexpr char kOffscreenConfig[] =
    R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1280, "height": 1024,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

class QtApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && config_.open()) {
      config_.write(kOffscreenConfig);
      config_.flush();
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config_.fileName().toUtf8());
    }
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[13] = "zelmar_tests";
  char* argv_[2] = {name_, nullptr};
  QTemporaryFile config_;
  std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
