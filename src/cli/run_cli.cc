#include "cli/run_cli.h"

#include <cstdio>
#include <variant>

#include "cli/cli_options.h"
#include "cli/console.h"
#include "cli/password.h"
#include "engine/password_strength.h"
#include "engine/process.h"
#include "engine/user_wait.h"
#include "platform/posix_environment.h"
#include "platform/posix_file_system.h"

namespace zelmar::cli {

int RunCli(const std::vector<std::string>& args) {
  auto parsed = ParseCliArgs(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "zelmar-cli: %s\n%s", error->c_str(), UsageText().c_str());
    return kExitUsage;
  }
  const CliOptions& options = std::get<CliOptions>(parsed);

  Console console;
  ConsoleDialogs console_dialogs(console);
  InterruptCancel interrupt;
  InterruptCancel::Install();
  engine::ProcessingState state;
  engine::IndicatorState indicator_state;
  ConsoleIndicators indicators(console, indicator_state);
  ConsolePump pump(indicator_state, state);
  // Questions on the terminal do not count as work time.
  engine::UserWaitDialogs dialogs(console_dialogs, {&indicator_state, &pump});
  platform::PosixFileSystem fs;
  platform::PosixEnvironment env;
  platform::ClockRandom random;
  platform::Platform platform{dialogs, pump, interrupt, fs, env, random};

  if (!fs.FileExists(options.source)) {
    dialogs.MsgBox("Исходный файл не найден: " + options.source);
    return kExitFailed;
  }
  if (!fs.FolderExists(options.dest_folder)) {
    dialogs.MsgBox("Папка назначения не найдена: " + options.dest_folder);
    return kExitFailed;
  }
  std::string password;
  if (options.method != 1) {
    auto typed = ObtainPassword(options, dialogs);
    if (!typed) return kExitFailed;
    password = *typed;
    // A warning, never a refusal: the key is the password's bytes as they
    // are, so the user should know how long a search would take.
    if (options.type_work == engine::kEncode) {
      console.Message(engine::PasswordStrengthLine(password));
    }
  }

  engine::ProcessContext context{platform, state, indicators};
  const std::string delivered =
      engine::Process(context, options.type_work, password, options.method, options.source,
                      options.dest_folder, options.method_name ? 1 : 0, options.overwrite ? 1 : 0);
  console.EndLine();
  if (delivered.empty()) return kExitFailed;
  std::printf("%s\n", delivered.c_str());
  return std::fflush(stdout) == 0 ? kExitOk : kExitFailed;
}

}  // namespace zelmar::cli
