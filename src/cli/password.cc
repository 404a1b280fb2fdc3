#include "cli/password.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "cli/password_line.h"
#include "engine/messages.h"
#include "engine/password_bytes.h"
#include "engine/password_prompts.h"
#include "platform/run_error.h"
#include "platform/termination_signals.h"
#include "platform/unique_fd.h"

namespace zelmar::cli {
namespace {

constexpr char kNoPasswordSource[] =
    "Для методов 2 и 3 нужен пароль: укажите --password-file ФАЙЛ, --password-fd N "
    "или запустите zelmar-cli на терминале.";
constexpr char kMismatch[] = "Пароли не совпадают. Операция не выполнена.";

bool TerminalAvailable() {
  const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// How messages name a password source: `object` as in "Не удалось
// прочитать файл пароля F", `owner` as in "Первая строка файла пароля F".
struct SourceName {
  std::string object;
  std::string owner;
};

// The first line of `fd`; nullopt after a message when it cannot serve.
std::optional<std::string> ReadPasswordLine(int fd, const SourceName& name,
                                            platform::Dialogs& dialogs) {
  const FirstLine first = ReadFirstLine(fd);
  switch (first.status) {
    case LineStatus::kOk:
      return first.line;
    case LineStatus::kTooLong:
      dialogs.MsgBox("Первая строка " + name.owner + " длиннее " +
                     std::to_string(kMaxPasswordLine) +
                     " байт: это не пароль. Операция не выполнена.");
      return std::nullopt;
    case LineStatus::kFolder:
      dialogs.MsgBox("Не удалось прочитать " + name.object + ": это папка");
      return std::nullopt;
    case LineStatus::kInterrupted:
      dialogs.MsgBox(engine::kCancelledText);
      return std::nullopt;
    case LineStatus::kReadError:
      break;
  }
  dialogs.MsgBox("Не удалось прочитать " + name.object + ": " +
                 platform::ErrorDescription(platform::ErrorNumberFromErrno(first.error)));
  return std::nullopt;
}

// The first line of `path`; nullopt after a message when it cannot serve.
std::optional<std::string> ReadPasswordFile(const std::string& path, platform::Dialogs& dialogs) {
  // Opening a named pipe waits for a writer: a termination signal ends the
  // wait (EINTR) and is the cancel, so it is never tried again after one.
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR && !platform::TerminationSignals::Requested());
  if (fd < 0) {
    const int error = errno;
    if (error == EINTR) {
      dialogs.MsgBox(engine::kCancelledText);
    } else {
      dialogs.MsgBox("Не удалось прочитать файл пароля " + path + ": " +
                     platform::ErrorDescription(platform::ErrorNumberFromErrno(error)));
    }
    return std::nullopt;
  }
  const platform::UniqueFd file(fd);
  return ReadPasswordLine(file.get(), {"файл пароля " + path, "файла пароля " + path}, dialogs);
}

// The password typed on the terminal (twice when encoding); nullopt after
// a message when the two differ.
std::optional<std::string> TypePassword(const CliOptions& options, platform::Dialogs& dialogs) {
  const bool encoding = options.type_work == engine::kEncode;
  const std::string title = engine::PasswordTitle(encoding);
  platform::InputOptions masked;
  masked.masked = true;
  const std::string typed = dialogs.InputBox("(пустой пароль остановит задачу)", title, masked);
  if (typed.empty() || !encoding) return typed;
  if (dialogs.InputBox("", "Повторите пароль.", masked) != typed) {
    dialogs.MsgBox(kMismatch);
    return std::nullopt;
  }
  return typed;
}

}  // namespace

std::optional<std::string> ObtainPassword(const CliOptions& options, platform::Dialogs& dialogs) {
  std::optional<std::string> utf8;
  // Where a script's password came from; "" for the terminal, where an
  // empty password is the user's way to stop, as in the window.
  std::string script_source;
  if (!options.password_file.empty()) {
    utf8 = ReadPasswordFile(options.password_file, dialogs);
    script_source = "файла пароля " + options.password_file;
  } else if (options.password_fd != kNoPasswordFd) {
    const std::string number = std::to_string(options.password_fd);
    utf8 = ReadPasswordLine(options.password_fd,
                            {"пароль из дескриптора " + number, "дескриптора " + number}, dialogs);
    script_source = "дескриптора " + number;
  } else if (TerminalAvailable()) {
    utf8 = TypePassword(options, dialogs);
  } else {
    dialogs.MsgBox(kNoPasswordSource);
  }
  if (!utf8) return std::nullopt;
  if (utf8->empty()) {
    // An empty first line in a file or a pipe is a script's mistake (an
    // unset variable, a wrong file), never a choice: say so.
    if (!script_source.empty()) {
      dialogs.MsgBox("Первая строка " + script_source +
                     " пуста: пустой пароль не принимается. Операция не выполнена.");
    }
    return std::nullopt;
  }
  std::optional<std::string> bytes = engine::PasswordToCp1251(*utf8);
  if (!bytes) dialogs.MsgBox(engine::kPasswordNotCp1251Text);
  return bytes;
}

}  // namespace zelmar::cli
