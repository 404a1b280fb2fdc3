// The program end to end on a real (virtual) X server, built as main()
// builds it, with the real services and windows: a first start with the
// help, a file chosen in the chooser, a combined encoding with a typed
// password, the report, closing, and a second start with the saved
// settings. Screens are saved as PNG files along the way.
//
// Runs only when ZELMAR_XVFB_SCREENSHOT names the first PNG file (the
// others go beside it, their names ending in "_help_closed", "_chooser",
// "_password", "_run", "_report", "_after" and "_restart");
// tests/gui/xvfb_screenshot.sh sets it and starts the X server.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "app/program.h"
#include "app/system_services.h"
#include "engine/indicator_state.h"
#include "engine/password_bytes.h"
#include "engine/process.h"
#include "gui_doubles.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_platform.h"
#include "windows/cancel_form.h"

namespace zelmar::app {
namespace {

constexpr char kPassword[] = "пароль 1";

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, QByteArray::fromStdString(value));
  }
  ~ScopedEnv() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

class Screens {
 public:
  explicit Screens(std::string first) : first_(std::move(first)) {}

  // The whole screen into the first file, or into the one ending in
  // `suffix`.
  void Save(const char* suffix = "") const {
    QTest::qWait(200);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(Path(suffix)))
        << Path(suffix).toStdString();
  }

  QString Path(const char* suffix) const {
    std::string path = first_;
    path.insert(path.size() - 4, suffix);
    return QString::fromStdString(path);
  }

 private:
  std::string first_;
};

// Types `text` into `edit` key by key, any script.
void Type(QLineEdit* edit, const QString& text) {
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, ch, {});
}

// Decodes `zlm` with Method 3 and the password into `folder`; the decoded
// file's content.
std::string DecodeCombo(const std::string& zlm, const std::string& folder) {
  testing::TestPlatform t;
  engine::ProcessingState state;
  engine::IndicatorState indicators;
  engine::ProcessContext context{t.platform, state, indicators};
  const std::string back = engine::Process(
      context, engine::kDecode, *engine::PasswordToCp1251(kPassword), 3, zlm, folder, 0, 0);
  EXPECT_TRUE(t.dialogs.Texts().empty());
  return back.empty() ? "" : testing::ReadAll(back);
}

TEST(XvfbProgramTest, EncodesAChosenFileThroughTheRealWindows) {
  const char* first_png = std::getenv("ZELMAR_XVFB_SCREENSHOT");
  if (first_png == nullptr || *first_png == '\0') GTEST_SKIP() << "ZELMAR_XVFB_SCREENSHOT unset";
  ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb");
  const Screens screens(first_png);

  testing::TempDir scratch;
  const std::string home = scratch.MakeDir("home");
  ScopedEnv home_env("HOME", home);
  ScopedEnv config_env("XDG_CONFIG_HOME", scratch.MakeDir("config"));
  ScopedEnv temp_env("TEMP", scratch.MakeDir("temp"));
  std::string program_folder = scratch.MakeDir("zelmar");
  program_folder.pop_back();
  const std::string content = testing::PseudoRandomBytes(300000, 7);
  const std::string source = scratch.Write("home/отчёт 1.doc", content);

  SystemServices services;
  auto program = std::make_unique<Program>(services.Services(), program_folder);
  main_form::Main_form& form = program->form();
  const main_form::MainFormControls& c = form.controls();
  program->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  // First start: the help in front of the disabled window.
  windows::Help_form* help = program->help().form();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == help; }));
  EXPECT_FALSE(form.isEnabled());
  screens.Save();
  help->close();
  EXPECT_TRUE(form.isEnabled());
  screens.Save("_help_closed");

  // The source file, chosen with the mouse in the chooser's file list.
  QTest::mouseClick(c.Choose_file_source, Qt::LeftButton);
  windows::Choose_file_form* chooser = program->chooser().form();
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
  EXPECT_EQ(chooser->windowTitle().toStdString(), "Выберите файл для обработки.");
  EXPECT_FALSE(form.isEnabled());
  auto* list = chooser->findChild<QListView*>("File");
  auto* model = static_cast<QFileSystemModel*>(list->model());
  QModelIndex file;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    file = model->index(QString::fromStdString(source));
    return file.isValid() && file.parent() == list->rootIndex();
  }));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(file).center());
  screens.Save("_chooser");
  QTest::mouseClick(chooser->findChild<QPushButton*>("Choose_ok"), Qt::LeftButton);
  EXPECT_EQ(c.File_source->text().toStdString(), source);
  EXPECT_EQ(c.File_dest->text().toStdString(), home.substr(0, home.size() - 1));
  EXPECT_TRUE(form.isEnabled());

  QTest::mouseClick(c.Method_combo, Qt::LeftButton);
  ASSERT_TRUE(c.Method_combo->isChecked());

  // "Запуск": the password typed twice, the screen in the middle of the
  // job, then the report.
  std::string report;
  testing::WhenModalOpens([&](QWidget* box) {
    auto* text = box->findChild<QLineEdit*>("Text_input");
    auto* confirm = box->findChild<QLineEdit*>("Text_confirm");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(confirm, nullptr);
    Type(text, QString::fromUtf8(kPassword));
    Type(confirm, QString::fromUtf8(kPassword));
    screens.Save("_password");
    testing::WhenModalOpens([&](QWidget* report_box) {
      auto* message = qobject_cast<QMessageBox*>(report_box);
      ASSERT_NE(message, nullptr);
      report = message->text().toStdString();
      screens.Save("_report");
      message->buttons().front()->click();
    });
    QTest::mouseClick(box->findChild<QAbstractButton*>("Command_OK"), Qt::LeftButton);
  });
  bool run_saved = false;
  QTimer during;
  during.setInterval(20);
  QObject::connect(&during, &QTimer::timeout, [&] {
    if (run_saved || !form.cancel_form().isVisible() || c.ProgressBar->value() < 30) return;
    run_saved = true;
    QGuiApplication::primaryScreen()->grabWindow(0).save(screens.Path("_run"));
  });
  during.start();
  QTest::mouseClick(c.Command_run, Qt::LeftButton);
  during.stop();

  const std::string zlm = home + "отчёт 1.zlm";
  EXPECT_EQ(
      report.rfind("Операция завершена успешно, файл: " + zlm + ". Общее затраченное время: ", 0),
      0u)
      << report;
  EXPECT_TRUE(form.isEnabled());
  EXPECT_FALSE(form.cancel_form().isVisible());
  screens.Save("_after");
  EXPECT_EQ(DecodeCombo(zlm, scratch.MakeDir("back")), content);

  // Closing saves the settings (the site unticked: no browser here).
  QTest::mouseClick(c.Check_site, Qt::LeftButton);
  ASSERT_FALSE(c.Check_site->isChecked());
  EXPECT_TRUE(form.close());
  EXPECT_FALSE(program->help().IsLoaded());
  EXPECT_FALSE(program->chooser().IsLoaded());
  program.reset();
  ASSERT_FALSE(testing::ReadAll(program_folder + "/Settings.ini").empty());

  // A second start finds them: no help, the request as it was left.
  program = std::make_unique<Program>(services.Services(), program_folder);
  program->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->form()));
  EXPECT_TRUE(program->form().isEnabled());
  EXPECT_FALSE(program->help().form()->isVisible());
  EXPECT_EQ(program->form().controls().File_source->text().toStdString(), source);
  EXPECT_FALSE(program->form().controls().Check_site->isChecked());
  screens.Save("_restart");
  EXPECT_TRUE(program->form().close());
}

}  // namespace
}  // namespace zelmar::app
