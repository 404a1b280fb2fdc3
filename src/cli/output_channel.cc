#include "cli/output_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/run_error.h"
#include "platform/termination_signals.h"

namespace zelmar::cli {
namespace {

// Opens /dev/null onto `fd` when `fd` is not open.
void TakeIfClosed(int fd, int flags) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return;
  // The lowest free number, so `fd` itself when the lower ones are open.
  const int null = ::open("/dev/null", flags);
  if (null >= 0 && null != fd) {
    ::dup2(null, fd);
    ::close(null);
  }
}

std::string WriteFailure(int error) {
  switch (error) {
    case EPIPE:
      return "читающая сторона канала закрыта";
    case EBADF:
      return "стандартный вывод закрыт";
    case EINTR:
      return "вывод прерван сигналом";
    default:
      return platform::ErrorDescription(platform::ErrorNumberFromErrno(error));
  }
}

}  // namespace

void PrepareStandardDescriptors() {
  std::signal(SIGPIPE, SIG_IGN);
  TakeIfClosed(STDIN_FILENO, O_RDONLY);
  TakeIfClosed(STDOUT_FILENO, O_RDONLY);
  TakeIfClosed(STDERR_FILENO, O_WRONLY);
}

void ReserveClosedDescriptor(int fd) { TakeIfClosed(fd, O_WRONLY); }

std::optional<std::string> PrintLine(const std::string& line) { return PrintText(line + "\n"); }

std::optional<std::string> PrintText(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    // A termination signal ends a wait on a reader that does not read;
    // another interruption is tried again.
    if (n < 0 && errno == EINTR && !platform::TerminationSignals::Requested()) continue;
    if (n <= 0) return WriteFailure(n < 0 ? errno : EIO);
    done += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

}  // namespace zelmar::cli
