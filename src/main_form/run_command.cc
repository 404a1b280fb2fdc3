#include "main_form/run_command.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/messages.h"
#include "engine/naming.h"
#include "engine/password_bytes.h"
#include "engine/password_prompts.h"
#include "engine/password_strength.h"
#include "engine/process.h"
#include "engine/time_display.h"
#include "engine/verification.h"
#include "main_form/main_form.h"
#include "platform/binary_file.h"
#include "platform/error_trap.h"
#include "platform/run_error.h"
#include "util/file_functions.h"
#include "windows/cancel_form.h"

namespace zelmar::main_form {
namespace {

constexpr char kNoSource[] = "Ошибка. Исходный файл не выбран.";
constexpr char kSourceMissing[] = "Ошибка. Исходный файл не существует.";
constexpr char kNoDest[] = "Ошибка. Путь сохранения результата не введен.";
constexpr char kDestMissing[] = "Ошибка. Путь сохранения результата не существует.";
constexpr char kDestNotWritable[] = "Ошибка. Путь сохранения недоступен для записи.";
constexpr char kAlreadyEncoded[] = "Ошибка. Зашифрованные файлы нельзя шифровать снова.";
constexpr char kNotEncoded[] = "Ошибка. Раскодировать можно только закодированные файлы '.ZLM'.";
constexpr char kBruteForce[] = "Похоже, вы занимаетесь брутфорсом. Прекратите это.";

constexpr char kDecodePrompt[] =
    "Пустой пароль не принимается и остановит выполнение задачи. Неверный пароль приведет к "
    "ошибке выполнения задачи.";
constexpr char kEncodePrompt[] =
    "Медленно, аккуратно и с проверкой; чтобы потом не было мучительно больно. Пустой пароль не "
    "принимается и остановит выполнение задачи.";

// The name of the write probe in the destination folder: a fresh unique
// name, so that a file the user keeps there under any name is never touched.
constexpr char kProbePrefix[] = "test";
constexpr char kProbeSuffix[] = ".tmp";

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  std::string out;
  std::size_t pos = 0;
  for (std::size_t hit; (hit = text.find(from, pos)) != std::string::npos;
       pos = hit + from.size()) {
    out.append(text, pos, hit - pos).append(to);
  }
  return out.append(text, pos);
}

}  // namespace

std::string ReportText(const std::string& result, std::int16_t seconds, std::int64_t size) {
  const double divisor = seconds > 0 ? seconds : 1;
  // Halves to the even neighbour: the default rounding mode.
  const double speed = std::nearbyint(static_cast<double>(size) / divisor / 1024);
  return "Операция завершена успешно, файл: " + result +
         ". Общее затраченное время: " + engine::FormatTime(seconds) +
         ". Средняя скорость обработки выбранным методом: " +
         std::to_string(static_cast<long long>(speed)) + " килобайт/с.";
}

std::string NormalizedDestination(const std::string& file_dest) {
  if (file_dest.empty()) return file_dest;
  std::string dest = file_dest + "/";
  for (int pass = 0; pass < 3; ++pass) dest = ReplaceAll(dest, "//", "/");
  return dest;
}

struct RunCommand::Request {
  std::int16_t type_work = engine::kEncode;
  std::int16_t Method = engine::kMethodCombo;
  std::string source;
  std::string dest;
};

RunCommand::RunCommand(Main_form& form, platform::Platform& platform, platform::Shell& shell,
                       engine::ProcessingState& state, engine::IndicatorState& indicators,
                       std::function<void()> save_settings)
    : form_(form),
      platform_(platform),
      shell_(shell),
      state_(state),
      indicators_(indicators),
      save_settings_(std::move(save_settings)) {}

RunCommand::Outcome RunCommand::Stop(const char* message) {
  if (message != nullptr) platform_.dialogs.MsgBox(message);
  form_.Enable_Main_Form();
  return Outcome::kStop;
}

void RunCommand::Command_run_Click() {
  if (!form_.isEnabled()) return;
  const MainFormControls& c = form_.controls();
  platform::ErrorTrap trap(platform_.dialogs, "Command_run_Click");
  try {
    trap.step = 1;
    indicators_.Reset();
    trap.step = 2;
    form_.setEnabled(false);
    Request request;
    if (Prepare(request, trap.step) == Outcome::kStop) return;

    trap.step = 13;
    ShowCancelWindow();
    trap.step = 14;
    engine::ProcessContext context{platform_, state_, indicators_};
    const std::string result =
        engine::Process(context, request.type_work, state_.last_password, request.Method,
                        request.source, request.dest, c.Check_method_name->isChecked() ? 1 : 0,
                        c.Check_rewrite->isChecked() ? 1 : 0);
    trap.step = 15;
    indicators_.set_stage_start_mark(indicators_.elapsed());
    trap.step = 16;
    const std::int64_t size = platform::FileLength(request.source);
    trap.step = 17;
    if (!result.empty()) {
      if (request.type_work == engine::kEncode && c.Check_code_file->isChecked()) {
        indicators_.ResetProgress();
        c.Label_check->show();
        const bool verified = Verify(request, result);
        indicators_.set_stage_start_mark(0);
        if (verified) {
          Report(result, size);
        } else if (c.Check_code_file_delete->isChecked()) {
          util::FSO_Delete(platform_.fs, platform_.dialogs, result);
        }
        c.Label_check->hide();
      } else {
        Report(result, size);
      }
    }
    trap.step = 18;
    FinalReset();
  } catch (...) {
    const platform::RunError error = platform::CurrentRunError();
    form_.Enable_Main_Form();
    if (error.number() == platform::ErrorNumber::kPermissionDenied) {
      platform_.dialogs.MsgBox(kDestNotWritable);
    } else {
      trap.Report(error);
    }
  }
}

RunCommand::Outcome RunCommand::Prepare(Request& request, int& step) {
  const MainFormControls& c = form_.controls();
  platform::FileSystem& fs = platform_.fs;

  step = 3;
  request.dest = NormalizedDestination(c.File_dest->text().toStdString());
  c.File_dest->setText(QString::fromStdString(request.dest));
  request.source = c.File_source->text().toStdString();
  step = 4;
  if (request.source.empty()) return Stop(kNoSource);
  step = 5;
  if (!fs.FileExists(request.source)) return Stop(kSourceMissing);
  step = 6;
  if (request.dest.empty()) return Stop(kNoDest);
  step = 7;
  if (!fs.FolderExists(request.dest)) return Stop(kDestMissing);
  step = 8;
  fs.DeleteFile(fs.CreateUniqueTextFile(request.dest, kProbePrefix, kProbeSuffix));

  step = 9;
  request.type_work = c.Type_decoding->isChecked() ? engine::kDecode : engine::kEncode;
  if (c.Method_nopassword->isChecked()) request.Method = engine::kMethodSwap;
  if (c.Method_password->isChecked()) request.Method = engine::kMethodCipher;
  if (c.Method_combo->isChecked()) request.Method = engine::kMethodCombo;

  step = 10;
  const bool zlm = util::HasZlmExtension(request.source);
  if (request.type_work == engine::kEncode && zlm) return Stop(kAlreadyEncoded);
  if (request.type_work == engine::kDecode && !zlm) return Stop(kNotEncoded);

  const bool needs_password = request.Method != engine::kMethodSwap;
  if (request.type_work == engine::kDecode) {
    step = 11;
    if (needs_password && AskPassword(false) == Outcome::kStop) return Outcome::kStop;
    if (state_.fail_count > 0) return Stop(kBruteForce);
  } else if (needs_password) {
    step = 12;
    // The job would refuse a result name too long for the destination
    // before any work; say so before the password is typed twice for it.
    const std::string too_long = engine::TooLongEncodedName(
        fs, request.source, request.dest, request.Method, c.Check_method_name->isChecked() ? 1 : 0,
        c.Check_rewrite->isChecked() ? 1 : 0);
    if (!too_long.empty()) return Stop((engine::kNameTooLongText + too_long).c_str());
    if (AskPassword(true) == Outcome::kStop) return Outcome::kStop;
  }
  return Outcome::kGo;
}

RunCommand::Outcome RunCommand::AskPassword(bool encoding) {
  platform::InputOptions options;
  options.masked = true;
  // Typed twice when encoding: a typing error there would lock the file
  // away for good.
  options.confirm = encoding;
  // The key is the password's bytes as they are, without stretching: the
  // user sees how long a search would take before choosing one.
  if (encoding) options.hint = engine::PasswordStrengthText;
  const std::string typed = platform_.dialogs.InputBox(encoding ? kEncodePrompt : kDecodePrompt,
                                                       engine::PasswordTitle(encoding), options);
  // The cipher keys on Windows-1251 bytes: a character outside that code
  // page has no byte and would silently become another password.
  const std::optional<std::string> bytes = engine::PasswordToCp1251(typed);
  state_.last_password = bytes.value_or("");
  if (typed.empty()) return Stop(nullptr);
  if (!bytes) return Stop(engine::kPasswordNotCp1251Text);
  return Outcome::kGo;
}

bool RunCommand::Verify(const Request& request, const std::string& result) {
  engine::VerifyOutcome outcome = engine::VerifyOutcome::kDecodeFailed;
  platform::ErrorTrap trap(platform_.dialogs, "Command_run_Click");
  trap.step = 17;
  trap.Run([&] {
    engine::ProcessContext context{platform_, state_, indicators_};
    outcome =
        engine::VerifyEncoded(context, state_.last_password, request.Method, result, request.source,
                              form_.controls().Check_method_name->isChecked() ? 1 : 0);
    // The decoding has shown its own message when it failed; a copy that
    // decodes to other bytes than the source's is a checksum error to the
    // user.
    if (outcome == engine::VerifyOutcome::kMismatch) {
      platform_.dialogs.MsgBox(engine::kCrcErrorText);
    }
  });
  return outcome == engine::VerifyOutcome::kVerified;
}

void RunCommand::ShowCancelWindow() {
  windows::Cancel_form& cancel = form_.cancel_form();
  cancel.show();
  // Under load the window manager can take seconds to map a new window,
  // and a job that starts at once keeps the window system waiting until its
  // first yield: the cancel button would be missing for most of a short
  // run. So the work starts only once the window is on the screen.
  // A press of "Отмена" during the wait ends it too: the job then stops at
  // its first check.
  platform_.pump.WaitUntil([&cancel] { return cancel.IsOnScreen() || cancel.CancelRequested(); },
                           kCancelOnScreenBound);
  // What the closed password box covered, with the indicators just reset.
  form_.repaint();
}

void RunCommand::Report(const std::string& result, std::int64_t size) {
  if (platform_.dialogs.MsgBoxWithAction(ReportText(result, indicators_.elapsed(), size),
                                         kOpenFolderCaption)) {
    shell_.OpenFolder(std::filesystem::path(result).parent_path().string());
  }
}

void RunCommand::FinalReset() {
  indicators_.set_elapsed(0);
  indicators_.ResetProgress();
  // Hides the cancel window, enables the window and gives it the focus.
  form_.Enable_Main_Form();
  if (save_settings_) save_settings_();
}

}  // namespace zelmar::main_form
