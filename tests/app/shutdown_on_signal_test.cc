// SIGTERM, SIGHUP and SIGINT shut the window program down cleanly: the
// signal raised in-process, the program built as main() builds it over the
// platform's test doubles (whose pump runs the Qt events at every yield, as
// the real pump does), and the real Qt boxes for the modal windows. A test
// program of its own, since it puts handlers on the process's signals.
#include "app/shutdown_on_signal.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <filesystem>

#include "engine/process.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/termination_signals.h"
#include "platform/testing/test_platform.h"
#include "program_fixture.h"
#include "windows/cancel_form.h"

namespace zelmar::app {
namespace {

using platform::TerminationSignals;
using Strings = std::vector<std::string>;

constexpr char kCancelled[] = "Отменено пользователем.";

class NoIndicators : public engine::IndicatorOps {
 public:
  void ProgressStep(engine::Bar, double, double) override {}
  void StageEnd(engine::Bar) override {}
  void StageMark() override {}
  void HideTime() override {}
  void ClearTime() override {}
};

class ShutdownOnSignalTest : public testing::ProgramFixture {
 protected:
  ShutdownOnSignalTest() { TerminationSignals::Reset(); }
  ~ShutdownOnSignalTest() override { TerminationSignals::Reset(); }

  // As main() does it: the shut-down first, then the program.
  std::unique_ptr<Program> StartWatched() {
    auto program = Start();
    shutdown_.Watch(*program);
    return program;
  }

  // The window closes by itself, from the event loop.
  static bool Closes(Program& program) {
    return QTest::qWaitFor([&program] { return program.form().isHidden(); });
  }

  // Sets up a run of `type_work` and `method` on `source` into `dest`,
  // with verification on and no question about replacing.
  static void Request(Program& program, std::int16_t type_work, std::int16_t method,
                      const std::string& source, const std::string& dest) {
    const main_form::MainFormControls& c = program.form().controls();
    (type_work == engine::kEncode ? c.Type_coding : c.Type_decoding)->setChecked(true);
    (method == 2 ? c.Method_password : c.Method_combo)->setChecked(true);
    c.File_source->setText(QString::fromStdString(source));
    c.File_dest->setText(QString::fromStdString(dest));
    c.Check_code_file->setChecked(true);
    c.Check_rewrite->setChecked(true);
  }

  // Installed before the shut-down's notifier is made, as main() does.
  bool installed_ = (TerminationSignals::Install(), true);
  ShutdownOnSignal shutdown_;
};

TEST_F(ShutdownOnSignalTest, AnIdleWindowClosesAtOnceAndSavesTheSettings) {
  // The first start: the help is open over the disabled window.
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    TerminationSignals::Reset();
    ShutdownOnSignal shutdown;
    auto program = Start();
    shutdown.Watch(*program);
    ASSERT_NE(program->help().form(), nullptr);
    ASSERT_TRUE(program->help().form()->isVisible());
    std::raise(signal);
    EXPECT_TRUE(Closes(*program));
    EXPECT_TRUE(shutdown.closed());
    EXPECT_EQ(program->help().form(), nullptr);
    EXPECT_TRUE(fs.FileExists(SettingsFile()));
    // Check_site is ticked, but nobody is there to read the site.
    EXPECT_EQ(shell.opened, Strings{});
    fs.DeleteFile(SettingsFile());
  }
}

TEST_F(ShutdownOnSignalTest, ASignalBeforeTheProgramIsWatchedClosesItThere) {
  std::raise(SIGTERM);
  // The start-up's events run (a box of Form_Load would be dismissed now).
  EXPECT_TRUE(QTest::qWaitFor([this] { return shutdown_.begun(); }));
  auto program = Start();
  shutdown_.Watch(*program);
  EXPECT_TRUE(shutdown_.closed());
  EXPECT_TRUE(program->form().isHidden());
  EXPECT_TRUE(fs.FileExists(SettingsFile()));
}

TEST_F(ShutdownOnSignalTest, ASignalDuringAJobCancelsItAndThenClosesTheWindow) {
  const std::string src = dir.MakeDir("src");
  const std::string out = dir.MakeDir("out");
  const std::string dec = dir.MakeDir("dec");
  const std::string content = testing::PseudoRandomBytes(600000, 4);
  testing::WriteAll(src + "doc.dat", content);
  // An encoding to decode, made beforehand by the engine.
  std::string encoded;
  {
    testing::TestPlatform t;
    engine::ProcessingState state;
    NoIndicators indicators;
    engine::ProcessContext context{t.platform, state, indicators};
    encoded = engine::Process(context, engine::kEncode, "pw", 3, src + "doc.dat", out, 0, 0);
    ASSERT_FALSE(encoded.empty());
  }
  const std::string encoded_content = testing::ReadAll(encoded);
  struct Case {
    std::int16_t type_work;
    std::int16_t method;
    std::string source;
    std::string source_content;
    std::string dest;
    Strings dest_after;
  };
  const Case cases[] = {
      {engine::kEncode, 2, src + "doc.dat", content, out, {"doc.zlm"}},
      {engine::kDecode, 3, encoded, encoded_content, dec, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type_work);
    TerminationSignals::Reset();
    std::filesystem::remove(SettingsFile());
    ShutdownOnSignal shutdown;
    auto program = Start();
    shutdown.Watch(*program);
    program->help().Unload();
    Request(*program, c.type_work, c.method, c.source, c.dest);
    dialogs.shown.clear();
    dialogs.input_answers = {"pw"};
    constexpr long kSignalAt = 7;
    long yields_after_signal = 0;
    pump.yields = 0;
    pump.on_yield = [&](long yield) {
      if (yield == kSignalAt) std::raise(SIGTERM);
      if (yield > kSignalAt) ++yields_after_signal;
      // What the window's pump does: the notifier and the buttons run here.
      QCoreApplication::processEvents();
    };
    program->form().Command_run_Click();
    pump.on_yield = nullptr;
    // Stopped at the check right after the yield that saw the signal.
    EXPECT_EQ(yields_after_signal, 0);
    EXPECT_EQ(dialogs.Texts().back(), kCancelled);
    EXPECT_EQ(program->window().processing_state().fail_count, 1);
    EXPECT_TRUE(testing::ReadAll(c.source) == c.source_content);
    // The encoding made beforehand stays as it was.
    EXPECT_EQ(dir.List(c.dest), c.dest_after);
    EXPECT_TRUE(testing::ReadAll(encoded) == encoded_content);
    EXPECT_EQ(dir.List(env.vars["TEMP"]), Strings{});
    EXPECT_TRUE(Closes(*program));
    EXPECT_TRUE(fs.FileExists(SettingsFile()));
  }
}

TEST_F(ShutdownOnSignalTest, OpenBoxesCloseAndLaterOnesNeverWait) {
  platform::QtDialogs boxes;
  // Ends a box that is still open after a while, so that a fault fails the
  // test instead of hanging it.
  bool rescued = false;
  QTimer rescue;
  rescue.setInterval(5000);
  QObject::connect(&rescue, &QTimer::timeout, [&rescued] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      rescued = true;
      modal->close();
    }
  });
  rescue.start();
  QTimer::singleShot(50, [] { std::raise(SIGTERM); });
  // Open when the signal comes: answered as by Esc, never "Да".
  EXPECT_FALSE(boxes.AskYesNo("Целевой файл существует на диске, переписать?"));
  EXPECT_TRUE(shutdown_.begun());
  // Opened afterwards: each returns at once, none with a choice made.
  boxes.MsgBox(kCancelled);
  EXPECT_FALSE(boxes.MsgBoxWithAction("Операция завершена успешно", "Открыть папку"));
  EXPECT_EQ(boxes.InputBox("Пустой пароль не принимается.", "Введите пароль", {.masked = true}),
            "");
  EXPECT_FALSE(rescued);
}

}  // namespace
}  // namespace zelmar::app
