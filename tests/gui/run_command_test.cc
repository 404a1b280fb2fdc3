/*
 * Drives the main window's run command end to end through MainWindowFixture. Run fills in the
 * request and clicks the run button. The fake pump's on_yield hook acts at numbered yields of the
 * job: it ticks the timer, presses cancel, rewrites the source or inspects the window. Every box
 * that opens is recorded, and its text is read back through Messages. The tests cover the order of
 * the input checks, the password prompts, the wording of the report with its time and speed,
 * verification, cancelling, the failure counter and the write probe of the destination.
 */
#include "main_form/run_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "platform/testing/temp_dir.h"
#include "util/codepage.h"
#include "windows/cancel_form.h"

namespace zelmar::main_form {
namespace {

using testing::PseudoRandomBytes;
using testing::ReadAll;
using testing::WriteAll;

constexpr char kCancelled[] = "Отменено пользователем.";
constexpr char kBruteForce[] = "Похоже, вы занимаетесь брутфорсом. Прекратите это.";
constexpr char kCrcError[] = "Ошибка CRC. Раскодированный файл не является исходным.";

// Builds the expected success text. The time is "h:mm:ss" and the speed is whole kilobytes per
// second.
std::string Report(const std::string& file, const char* time, const char* speed) {
  return std::string("Операция завершена успешно, файл: ") + file +
         ". Общее затраченное время: " + time +
         ". Средняя скорость обработки выбранным методом: " + speed + " килобайт/с.";
}

class RunCommandTest : public testing::MainWindowFixture {
 protected:
  // The window is back for the next request: enabled, the cancel window
  // hidden, the verification label hidden.
  void ExpectIdle() {
    EXPECT_TRUE(form().isEnabled());
    EXPECT_TRUE(form().cancel_form().isHidden());
    EXPECT_TRUE(c().Label_check->isHidden());
  }
  // The settings file only appears once a run has saved it, so its presence shows that the run got
  // that far.
  bool SettingsSaved() { return fs.FileExists(settings_path); }

  // A 5000-byte source from seed 1. Done in under one tick it counts as one second, and 5000/1024
  // ≈ 4.88 gives speed "5".
  std::string source_ = dir.Write("report.doc", PseudoRandomBytes(5000, 1));
  // The folder path ends with a separator, which is why names are appended to out_ directly.
  std::string out_ = dir.MakeDir("out");
};

TEST_F(RunCommandTest, DestinationGetsOneClosingSlashAndLosesDoubledOnes) {
  struct Row {
    const char* typed;
    const char* shown;
  };
  // Runs of slashes collapse to one, a single closing slash is added, and an empty field stays
  // empty.
  for (const Row& row : {Row{"/data", "/data/"}, Row{"/data/", "/data/"}, Row{"/a//b", "/a/b/"},
                         Row{"//srv/share", "/srv/share/"}, Row{"", ""}}) {
    SCOPED_TRACE(row.typed);
    dialogs.shown.clear();
    // The empty source stops the run at its first check, yet the destination field already shows
    // the normalized form.
    Run("", row.typed);
    EXPECT_EQ(c().File_dest->text().toStdString(), row.shown);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Ошибка. Исходный файл не выбран."});
  }
  EXPECT_EQ(NormalizedDestination("/a///b////c"), "/a/b/c/");
}

// Each bad request yields exactly one message, and earlier checks win. A folder given as the
// source counts as missing. A plain file given as the destination counts as a missing path.
TEST_F(RunCommandTest, FailedChecksShowOneMessageInOrderAndWriteNothing) {
  dir.Write("report.ZlM", "x");
  dir.Write("report.txt", "x");
  dir.Write("notes", "x");
  dir.Write("plain_file", "x");
  struct Row {
    std::string source;
    std::string dest;
    int type_work;
    const char* message;
  };
  const std::vector<Row> rows = {
      {"", "", 0, "Ошибка. Исходный файл не выбран."},
      {dir / "missing.doc", "", 0, "Ошибка. Исходный файл не существует."},
      {out_, out_, 0, "Ошибка. Исходный файл не существует."},
      {source_, "", 0, "Ошибка. Путь сохранения результата не введен."},
      {source_, dir / "nowhere", 0, "Ошибка. Путь сохранения результата не существует."},
      {source_, dir / "plain_file", 0, "Ошибка. Путь сохранения результата не существует."},
      {dir / "report.ZlM", out_, 0, "Ошибка. Зашифрованные файлы нельзя шифровать снова."},
      {dir / "report.txt", out_, 1,
       "Ошибка. Раскодировать можно только закодированные файлы '.ZLM'."},
      {dir / "notes", out_, 1, "Ошибка. Раскодировать можно только закодированные файлы '.ZLM'."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source + " -> " + row.dest);
    dialogs.shown.clear();
    Run(row.source, row.dest, 1, row.type_work);
    EXPECT_EQ(Messages(), std::vector<std::string>{row.message});
    ExpectIdle();
  }
  EXPECT_EQ(dir.List(out_), std::vector<std::string>{});
  EXPECT_FALSE(SettingsSaved());
  // No yield at all means none of these requests reached the job.
  EXPECT_EQ(pump.yields, 0);
}

TEST_F(RunCommandTest, DoesNotStartWhileTheWindowIsDisabled) {
  c().File_dest->setText("/data");
  form().setEnabled(false);
  // The handler is called directly, because a disabled button would ignore a click.
  window->run_command().Command_run_Click();
  EXPECT_TRUE(dialogs.shown.empty());
  // The unchanged "/data" shows that the handler returned before normalizing the destination.
  EXPECT_EQ(c().File_dest->text().toStdString(), "/data");
  EXPECT_FALSE(form().isEnabled());
}

TEST_F(RunCommandTest, PasswordPromptsAreMaskedAndConfirmedOnlyWhenEncoding) {
  const std::string zlm = dir.Write("report.zlm", "x");
  struct Row {
    std::string source;
    int Method;
    int type_work;
    std::string answer;
    std::vector<std::string> later_messages;  // after the prompt
    std::string last_password;
  };
  const char* encode_prompt =
      "Медленно, аккуратно и с проверкой; чтобы потом не было мучительно больно. Пустой пароль "
      "не принимается и остановит выполнение задачи.";
  const char* decode_prompt =
      "Пустой пароль не принимается и остановит выполнение задачи. Неверный пароль приведет к "
      "ошибке выполнения задачи.";
  const std::vector<Row> rows = {
      // An empty password ends the run without a message.
      {source_, 2, 0, "", {}, ""},
      {zlm, 3, 1, "", {}, ""},
      // The guard comes after the password has been typed.
      {zlm, 2, 1, "пароль", {kBruteForce}, *util::Utf8ToCp1251("пароль")},
      // The cipher keys on Windows-1251 bytes.
      {source_,
       3,
       0,
       "密码",
       {"Ошибка. Пароль содержит символы, которых нет в кодировке Windows-1251."},
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.answer + " Method " + std::to_string(row.Method));
    dialogs.shown.clear();
    dialogs.inputs.clear();
    dialogs.input_answers = {row.answer};
    // Presets that show each prompt overwriting last_password. fail_count 1 makes a decoding run
    // meet the brute-force guard.
    state().fail_count = 1;
    state().last_password = "old";
    Run(row.source, out_, row.Method, row.type_work);
    const bool encoding = row.type_work == 0;
    ASSERT_EQ(dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs.inputs[0].prompt, encoding ? encode_prompt : decode_prompt);
    EXPECT_EQ(dialogs.inputs[0].title, encoding ? "Введите пароль для шифрования документа."
                                                : "Введите пароль для дешифрования документа.");
    EXPECT_TRUE(dialogs.inputs[0].options.masked);
    // Only an encoding asks for the password twice.
    EXPECT_EQ(dialogs.inputs[0].options.confirm, encoding);
    std::vector<std::string> messages = Messages();
    // The first recorded text is the password box itself; the rest are what followed it.
    messages.erase(messages.begin());
    EXPECT_EQ(messages, row.later_messages);
    EXPECT_EQ(state().last_password, row.last_password);
    ExpectIdle();
  }
  EXPECT_FALSE(SettingsSaved());
  EXPECT_EQ(dir.List(out_), std::vector<std::string>{});
}

TEST_F(RunCommandTest, PasswordOfAnEncodingReachesProcessAsWindows1251) {
  dialogs.input_answers = {"Ключ"};
  Run(source_, out_, 2);
  EXPECT_EQ(dialogs.inputs.size(), 1u);
  // Each of the four letters becomes a single Windows-1251 byte.
  EXPECT_EQ(state().last_password, "\xCA\xEB\xFE\xF7");
  // Reaching the main call is what saves the settings.
  EXPECT_TRUE(SettingsSaved());
  ExpectIdle();
}

// A result name too long for the destination is refused before the password
// box: nobody types a password twice for a job that cannot deliver.
TEST_F(RunCommandTest, ANameTooLongIsRefusedBeforeThePasswordBox) {
  // A 252-character stem plus ".zlm" gives the name that is refused. The message quotes the full
  // path, and fail_count stays 0.
  const std::string base(252, 'n');
  const std::string source = dir.Write(base + ".c", "long");
  Run(source, out_, 2);
  EXPECT_TRUE(dialogs.inputs.empty());
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Слишком длинное имя файла: " + out_ + base + ".zlm"});
  EXPECT_EQ(state().fail_count, 0);
  ExpectIdle();
}

TEST_F(RunCommandTest, MethodOneRoundTripReportsTheDeliveredFiles) {
  c().Check_code_file->setChecked(true);
  // One tick in the main pass and one in the verification: the time covers
  // both.
  bool ticked_main = false;
  bool ticked_check = false;
  pump.on_yield = [&](long) {
    EXPECT_FALSE(form().isEnabled());
    EXPECT_TRUE(form().cancel_form().isVisible());
    // Label_check is hidden during the main pass and shown during verification, so each phase gets
    // exactly one tick. Two ticks give "0:00:02", and 5000/2/1024 ≈ 2.44 gives "2".
    bool& ticked = c().Label_check->isHidden() ? ticked_main : ticked_check;
    if (!ticked) Tick();
    ticked = true;
  };
  Run(source_, out_);
  const std::string encoded = out_ + "report.zlm";
  EXPECT_TRUE(ticked_check);
  EXPECT_EQ(Messages(), std::vector<std::string>{Report(encoded, "0:00:02", "2")});
  // No decoded copy is left behind, nor a probe file.
  EXPECT_EQ(dir.List(temp_folder), std::vector<std::string>{});
  EXPECT_EQ(dir.List(out_), std::vector<std::string>{"report.zlm"});
  // The elapsed indicator is back at "0" once the run ends.
  EXPECT_EQ(form().Indicators().elapsed, "0");
  EXPECT_TRUE(SettingsSaved());
  ExpectIdle();

  // Decoding with verification still ticked runs no verification.
  const std::string back = dir.MakeDir("back");
  dialogs.shown.clear();
  std::vector<bool> check_shown;
  // Records, at every yield of the decoding, whether the verification label was showing.
  pump.on_yield = [&](long) { check_shown.push_back(!c().Label_check->isHidden()); };
  Run(encoded, back, 1, 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{Report(back + "report.doc", "0:00:00", "5")});
  EXPECT_EQ(ReadAll(back + "report.doc"), ReadAll(source_));
  EXPECT_FALSE(check_shown.empty());
  for (bool shown : check_shown) EXPECT_FALSE(shown);
  ExpectIdle();
}

TEST_F(RunCommandTest, ReportGivesTheTimeAndTheSpeedRoundedToEven) {
  c().Check_code_file->setChecked(false);
  struct Row {
    std::size_t size;
    int seconds;
    const char* time;
    const char* speed;
  };
  // 0 seconds (faster than one tick) count as one second.
  for (const Row& row : {Row{1536, 1, "0:00:01", "2"}, Row{1000, 1, "0:00:01", "1"},
                         Row{2560, 1, "0:00:01", "2"}, Row{3072, 0, "0:00:00", "3"}}) {
    SCOPED_TRACE(row.size);
    const std::string out = dir.MakeDir("out" + std::to_string(row.size));
    const std::string source =
        dir.Write("f" + std::to_string(row.size), PseudoRandomBytes(row.size, 2));
    dialogs.shown.clear();
    pump.on_yield = [&](long n) {
      // Yields 1 through `seconds` tick once each, so the job sees exactly that many seconds.
      if (n <= row.seconds) Tick();
    };
    Run(source, out);
    EXPECT_EQ(Messages(), std::vector<std::string>{Report(
                              out + "f" + std::to_string(row.size) + ".zlm", row.time, row.speed)});
  }
  EXPECT_EQ(ReportText("/o/big.zlm", 5, 10240000), Report("/o/big.zlm", "0:00:05", "2000"));
  // With 65 seconds and 0 bytes the time is "0:01:05" and the speed is "0".
  EXPECT_EQ(ReportText("/o/x.zlm", 65, 0), Report("/o/x.zlm", "0:01:05", "0"));
}

TEST_F(RunCommandTest, TenMegabytesInFiveSecondsGiveTwoThousand) {
  c().Check_code_file->setChecked(false);
  const std::string source = dir.Write("big.bin", PseudoRandomBytes(10240000, 3));
  pump.on_yield = [&](long n) {
    // Ticks at yields 1000, 2000 up to 5000 make five seconds, and 10240000/5/1024 gives exactly
    // 2000.
    if (n % 1000 == 0 && n <= 5000) Tick();
  };
  Run(source, out_);
  EXPECT_EQ(Messages(), std::vector<std::string>{Report(out_ + "big.zlm", "0:00:05", "2000")});
}

TEST_F(RunCommandTest, FailedVerificationDeletesTheResultOnlyWhenAsked) {
  for (bool delete_on_failure : {true, false}) {
    SCOPED_TRACE(delete_on_failure);
    const std::string out = dir.MakeDir(delete_on_failure ? "del" : "keep");
    // Restores the original bytes, because the previous iteration replaced them.
    WriteAll(source_, PseudoRandomBytes(5000, 1));
    c().Check_code_file->setChecked(true);
    c().Check_code_file_delete->setChecked(delete_on_failure);
    dialogs.shown.clear();
    // The source changes while its encoded copy is being verified: the
    // decoded bytes no longer match it.
    bool changed = false;
    pump.on_yield = [&](long) {
      // The source is rewritten once, at the first yield of verification, after the result has
      // already been written from the original.
      if (!changed && !c().Label_check->isHidden()) {
        WriteAll(source_, PseudoRandomBytes(5000, 9));
        changed = true;
      }
    };
    Run(source_, out);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Messages(), std::vector<std::string>{kCrcError});
    // A result that fails verification survives only when Check_code_file_delete is unchecked.
    EXPECT_EQ(fs.FileExists(out + "report.zlm"), !delete_on_failure);
    EXPECT_EQ(dir.List(temp_folder), std::vector<std::string>{});
    // A CRC mismatch is not counted as a failure, unlike a cancel.
    EXPECT_EQ(state().fail_count, 0);
    EXPECT_TRUE(SettingsSaved());
    ExpectIdle();
  }
}

TEST_F(RunCommandTest, CancelStopsTheRunAndCountsAsAFailure) {
  pump.on_yield = [&](long n) {
    // Pressing "Отмена" at the third yield stops the job partway through.
    if (n == 3) form().cancel_form().Command_Cancel()->click();
  };
  Run(source_, out_);
  EXPECT_EQ(Messages(), std::vector<std::string>{kCancelled});
  EXPECT_EQ(state().fail_count, 1);
  EXPECT_EQ(dir.List(out_), std::vector<std::string>{});
  EXPECT_EQ(dir.List(temp_folder), std::vector<std::string>{});
  // The cancelled run still saves the settings, and it leaves nothing in the destination or in
  // TEMP.
  EXPECT_TRUE(SettingsSaved());
  ExpectIdle();

  // The next run shows the cancel window again; no cancel is left over.
  dialogs.shown.clear();
  bool shown_during_run = false;
  pump.on_yield = [&](long) { shown_during_run = form().cancel_form().isVisible(); };
  Run(source_, out_);
  EXPECT_TRUE(shown_during_run);
  // The single message is the report of a completed run, so the earlier cancel no longer applies.
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(fs.FileExists(out_ + "report.zlm"));
}

TEST_F(RunCommandTest, DecodingIsRefusedUntilATickAfterAFailure) {
  c().Check_code_file->setChecked(false);
  Run(source_, out_);
  const std::string encoded = out_ + "report.zlm";
  ASSERT_TRUE(fs.FileExists(encoded));
  const std::string back = dir.MakeDir("back");
  const std::string damaged = dir.Write("damaged.zlm", "no tail record here");

  dialogs.shown.clear();
  // A file with no tail record fails to decode and raises fail_count to 1.
  Run(damaged, back, 1, 1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(state().fail_count, 1);

  dialogs.shown.clear();
  Run(encoded, back, 1, 1);
  // While fail_count is above zero, even a valid file is refused and nothing is written.
  EXPECT_EQ(Messages(), std::vector<std::string>{kBruteForce});
  EXPECT_EQ(dir.List(back), std::vector<std::string>{});

  // Each tick lowers the counter by one, here from 1 to 0.
  Tick();
  EXPECT_EQ(state().fail_count, 0);
  dialogs.shown.clear();
  Run(encoded, back, 1, 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{Report(back + "report.doc", "0:00:00", "5")});
}

TEST_F(RunCommandTest, WriteProbeLeavesAnExistingTestTmpAlone) {
  WriteAll(out_ + "test.tmp", "the user's own file");
  Run(source_, out_);
  // The probe writes a uniquely named file of its own, so the user's test.tmp keeps its contents.
  EXPECT_EQ(ReadAll(out_ + "test.tmp"), "the user's own file");
  EXPECT_EQ(dir.List(out_), (std::vector<std::string>{"report.zlm", "test.tmp"}));
}

TEST_F(RunCommandTest, UnwritableDestinationIsReportedAsSuch) {
  struct Row {
    platform::ErrorNumber error;
    const char* message;
  };
  for (const Row& row : {Row{platform::ErrorNumber::kPermissionDenied,
                             "Ошибка. Путь сохранения недоступен для записи."},
                         Row{platform::ErrorNumber::kPathNotFound,
                             "Ошибка функции Command_run_Click №76, 'Путь не найден', строка 8"}}) {
    SCOPED_TRACE(row.message);
    fs.probe_error = row.error;
    dialogs.shown.clear();
    Run(source_, out_);
    EXPECT_EQ(Messages(), std::vector<std::string>{row.message});
    ExpectIdle();
  }
  EXPECT_FALSE(SettingsSaved());
}

TEST_F(RunCommandTest, ReadOnlyFolderFailsTheProbe) {
  // Root ignores the permission bits, so the folder would still be writable.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
  std::filesystem::permissions(
      out_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  Run(source_, out_);
  // Full rights come back right after the run and before any expectation, so the folder can be
  // removed.
  std::filesystem::permissions(out_, std::filesystem::perms::owner_all);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Ошибка. Путь сохранения недоступен для записи."});
  ExpectIdle();
}

TEST_F(RunCommandTest, CancelWindowIsOnScreenBeforeTheFirstPiece) {
  // At the first yield of the work: was the wait done before it, and does
  // its condition tell whether the cancel window is on the screen?
  long waits_at_first_yield = -1;
  bool condition_while_shown = false;
  bool condition_when_hidden = false;
  pump.on_yield = [&](long n) {
    if (n != 1) return;
    // A count of 1 here means the wait happened once, before the first yield.
    waits_at_first_yield = pump.waits;
    windows::Cancel_form& cancel = form().cancel_form();
    EXPECT_TRUE(cancel.isVisible());
    // Polls for up to about a second until the cancel window is really on screen.
    for (int i = 0; i < 100 && !cancel.IsOnScreen(); ++i) QTest::qWait(10);
    condition_while_shown = pump.wait_condition();
    // Hiding the window acts like pressing "Отмена". The wait ends and the run reports the cancel.
    cancel.hide();
    condition_when_hidden = pump.wait_condition();
  };
  Run(source_, out_);
  EXPECT_EQ(waits_at_first_yield, 1);
  EXPECT_EQ(pump.yields_at_wait, 0);
  EXPECT_TRUE(condition_while_shown);
  // A press of "Отмена" during the wait ends it as well.
  EXPECT_TRUE(condition_when_hidden);
  EXPECT_EQ(Messages(), std::vector<std::string>{kCancelled});
}

TEST_F(RunCommandTest, TimeInDialogsIsNotCountedInTheReport) {
  c().Check_code_file->setChecked(false);
  // With Check_rewrite off, the existing result brings up an overwrite question, which is answered
  // yes.
  c().Check_rewrite->setChecked(false);
  WriteAll(out_ + "report.zlm", "older result");
  // Every box stays open for 30 ticks of the timer; the work itself takes
  // two.
  dialogs.while_open = [&] {
    for (int i = 0; i < 30; ++i) Tick();
  };
  pump.on_yield = [&](long n) {
    if (n <= 2) Tick();
  };
  dialogs.input_answers = {"пароль"};
  dialogs.yes_no_answers = {true};
  state().fail_count = 100;
  Run(source_, out_, 2);
  ASSERT_EQ(Messages().size(), 3u);  // password, overwrite question, report
  // Only the two work ticks count in the report; 5000/2/1024 ≈ 2.44 gives speed "2".
  EXPECT_EQ(Messages()[2], Report(out_ + "report.zlm", "0:00:02", "2"));
  // The failure counter counts real time, the three boxes included.
  EXPECT_EQ(state().fail_count, 100 - 2 - 3 * 30);
  // After the run the timer counts again.
  Tick();
  EXPECT_EQ(form().Indicators().elapsed, "1");
}

TEST_F(RunCommandTest, ReportOffersTheFolderOfTheResult) {
  c().Check_code_file->setChecked(true);
  for (bool open : {false, true}) {
    SCOPED_TRACE(open);
    const std::string out = dir.MakeDir(open ? "open" : "ok");
    dialogs.shown.clear();
    dialogs.actions.clear();
    dialogs.action_answers = {open};
    shell.opened_folders.clear();
    Run(source_, out);
    EXPECT_EQ(Messages(), std::vector<std::string>{Report(out + "report.zlm", "0:00:00", "5")});
    EXPECT_EQ(dialogs.actions, std::vector<std::string>{"Открыть папку"});
    const std::vector<std::string> expected_folders =
        open ? std::vector<std::string>{out.substr(0, out.size() - 1)} : std::vector<std::string>{};
    EXPECT_EQ(shell.opened_folders, expected_folders);
    ExpectIdle();
  }
}

TEST_F(RunCommandTest, OnlyTheEncodingPasswordBoxCarriesTheStrengthHint) {
  const std::string zlm = dir.Write("report.zlm", "x");
  dialogs.input_answers = {""};
  Run(source_, out_, 3, 0);
  dialogs.input_answers = {""};
  Run(zlm, out_, 3, 1);
  ASSERT_EQ(dialogs.inputs.size(), 2u);
  ASSERT_TRUE(dialogs.inputs[0].options.hint);
  // The hint is a function of the typed text; "1234" gets a strength note mentioning under a
  // second.
  EXPECT_THAT(dialogs.inputs[0].options.hint("1234"), ::testing::HasSubstr("меньше секунды"));
  EXPECT_FALSE(dialogs.inputs[1].options.hint);
}

TEST_F(RunCommandTest, IndicatorsShowTheStateAndLeaveTheCheckLabelToTheRun) {
  c().Label_check->show();
  // Step 37 of 100 on the cipher bar. The tick carries it into the view as 37 and "37".
  window->indicators().ProgressStep(engine::Bar::kCipher, 37, 100);
  Tick();
  const IndicatorView view = form().Indicators();
  EXPECT_EQ(view.progress_bar_aes, 37);
  EXPECT_EQ(view.percents, "37");
  EXPECT_EQ(view.elapsed, "1");
  // The label shown by hand stays visible, so the indicators leave its visibility to the run.
  EXPECT_TRUE(view.check_visible);
}

}  // namespace
}  // namespace zelmar::main_form
