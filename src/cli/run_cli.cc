#include "cli/run_cli.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <variant>

#include "cli/cli_options.h"
#include "cli/console.h"
#include "cli/method_choice.h"
#include "cli/output_channel.h"
#include "cli/password.h"
#include "cli/result_check.h"
#include "engine/messages.h"
#include "engine/naming.h"
#include "engine/password_strength.h"
#include "engine/process.h"
#include "engine/user_wait.h"
#include "platform/posix_environment.h"
#include "platform/posix_file_system.h"

namespace zelmar::cli {
namespace {

// The services a run holds for all its files, wired as the window wires its
// own: questions on the terminal do not count as work time.
struct Session {
  Session()
      : dialogs(console_dialogs, {&indicator_state, &pump}), platform{dialogs, pump, interrupt,
                                                                      fs,      env,  random} {}

  Console console;
  ConsoleDialogs console_dialogs{console};
  InterruptCancel interrupt;
  engine::ProcessingState state;
  engine::IndicatorState indicator_state;
  ConsoleIndicators indicators{console, indicator_state};
  ConsolePump pump{indicator_state, state};
  engine::UserWaitDialogs dialogs;
  platform::PosixFileSystem fs;
  platform::PosixEnvironment env;
  platform::ClockRandom random;
  platform::Platform platform;
};

// One source of the batch and the method it is processed with
// (kMethodFromHeader until the password is known).
struct SourceJob {
  std::string source;
  std::int16_t method;
};

// Processes one source; returns the delivered path, or "" after the
// engine's messages. With --verify the result is decoded again and compared
// with the source first; one that fails the check is not delivered.
std::string RunOne(Session& session, const CliOptions& options, const SourceJob& job,
                   const std::string& password) {
  session.indicator_state.Reset();
  engine::ProcessContext context{session.platform, session.state, session.indicators};
  std::string delivered =
      engine::Process(context, options.type_work, password, job.method, job.source,
                      options.dest_folder, options.method_name ? 1 : 0, options.overwrite ? 1 : 0);
  session.console.EndLine();
  if (delivered.empty() || !options.verify) return delivered;
  session.indicator_state.ResetProgress();
  const bool verified = CheckResult(context, options, job.method, password, job.source, delivered);
  session.console.EndLine();
  return verified ? delivered : "";
}

// --help and --version: the text on stdout.
int PrintAbout(const CliOptions& options) {
  const std::string text = options.request == CliRequest::kHelp ? UsageText() : VersionText();
  if (const auto failure = PrintText(text)) {
    std::fprintf(stderr, "zelmar-cli: %s\n", failure->c_str());
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

int RunCli(const std::vector<std::string>& args) {
  PrepareStandardDescriptors();
  auto parsed = ParseCliArgs(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "zelmar-cli: %s\n%s", error->c_str(), UsageText().c_str());
    return kExitUsage;
  }
  const CliOptions& options = std::get<CliOptions>(parsed);
  if (options.request != CliRequest::kRun) return PrintAbout(options);

  if (options.password_fd != kNoPasswordFd) ReserveClosedDescriptor(options.password_fd);
  Session session;
  InterruptCancel::Install();
  platform::Dialogs& dialogs = session.dialogs;
  const std::size_t total = options.sources.size();
  const bool batch = total > 1;
  // A single file reports as it always has; a batch names each file that
  // failed and ends with a count.
  auto report_failure = [&](const std::string& source) {
    if (batch) dialogs.MsgBox("Файл не обработан: " + source);
  };
  std::size_t delivered_count = 0;
  auto finish = [&](int code) {
    if (batch) {
      session.console.Message("обработано " + std::to_string(delivered_count) + " из " +
                              std::to_string(total));
    }
    return code;
  };

  if (!session.fs.FolderExists(options.dest_folder)) {
    dialogs.MsgBox("Папка назначения не найдена: " + options.dest_folder);
    return finish(kExitFailed);
  }
  // Sources that are not there, and their methods, are settled before the
  // password is asked, so that nobody types a password for nothing.
  std::vector<SourceJob> jobs;
  for (const std::string& source : options.sources) {
    if (!session.fs.FileExists(source)) {
      dialogs.MsgBox("Исходный файл не найден: " + source);
      report_failure(source);
      continue;
    }
    const std::optional<std::int16_t> method = MethodBeforePassword(options, source, dialogs);
    if (!method) {
      report_failure(source);
      continue;
    }
    if (options.type_work == engine::kEncode) {
      const std::string too_long =
          engine::TooLongEncodedName(session.fs, source, options.dest_folder, *method,
                                     options.method_name ? 1 : 0, options.overwrite ? 1 : 0);
      if (!too_long.empty()) {
        dialogs.MsgBox(engine::kNameTooLongText + too_long);
        report_failure(source);
        continue;
      }
    }
    jobs.push_back({source, *method});
  }
  if (jobs.empty()) return finish(kExitFailed);

  std::string password;
  bool needs_password = false;
  for (const SourceJob& job : jobs)
    needs_password = needs_password || job.method != engine::kMethodSwap;
  if (needs_password) {
    auto typed = ObtainPassword(options, dialogs);
    if (!typed) return finish(kExitFailed);
    password = *typed;
    // A warning, never a refusal: the key is the password's bytes as they
    // are, so the user should know how long a search would take.
    if (options.type_work == engine::kEncode) {
      session.console.Message(engine::PasswordStrengthLine(password));
    }
  }

  bool print_failed = false;
  for (const SourceJob& job : jobs) {
    // The method of a cipher-layout file found without --method is read
    // from its header now that the password is known.
    const std::optional<std::int16_t> method =
        MethodWithPassword(job.method, job.source, password, dialogs);
    const std::string delivered =
        method ? RunOne(session, options, {job.source, *method}, password) : std::string();
    if (delivered.empty()) {
      report_failure(job.source);
    } else {
      ++delivered_count;
      if (const auto failure = PrintLine(delivered)) {
        print_failed = true;
        session.console.Message("Не удалось вывести путь результата (" + *failure +
                                "): " + delivered);
      }
    }
    // A cancel ends the batch: the engine has cleaned up the file it cut
    // short (and says so), the rest are not started. One that came before
    // the file started is seen and reported by the engine all the same.
    if (session.interrupt.CancelRequested()) break;
  }
  if (delivered_count < total) return finish(kExitFailed);
  return finish(print_failed ? kExitOutputFailed : kExitOk);
}

}  // namespace zelmar::cli
