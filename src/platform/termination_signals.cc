#include "platform/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace zelmar::platform {
namespace {

static_assert(std::atomic<int>::is_always_lock_free,
              "the signal handler may only touch a lock-free atomic");

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> g_signal{0};
std::atomic<int> g_read_fd{-1};
std::atomic<int> g_write_fd{-1};
bool g_installed = false;

void OnTermination(int number) {
  const int saved_errno = errno;
  int none = 0;
  g_signal.compare_exchange_strong(none, number);
  const int fd = g_write_fd.load();
  if (fd >= 0) {
    const char byte = 1;
    // A full pipe is readable already; a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = saved_errno;
}

}  // namespace

void TerminationSignals::Install() {
  if (g_installed) return;
  g_installed = true;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    g_read_fd = fds[0];
    g_write_fd = fds[1];
  }
  struct sigaction action {};
  action.sa_handler = OnTermination;
  // One handler at a time: the first signal's number is the one kept.
  sigemptyset(&action.sa_mask);
  for (int number : kTerminationSignals) sigaddset(&action.sa_mask, number);
  action.sa_flags = 0;  // no SA_RESTART: a question waiting on the terminal ends
  for (int number : kTerminationSignals) ::sigaction(number, &action, nullptr);
}

bool TerminationSignals::Requested() { return g_signal.load() != 0; }

int TerminationSignals::Signal() { return g_signal.load(); }

int TerminationSignals::ReadFd() { return g_read_fd.load(); }

void TerminationSignals::Drain() {
  const int fd = g_read_fd.load();
  if (fd < 0) return;
  char buffer[64];
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
}

void TerminationSignals::Reset() {
  g_signal = 0;
  Drain();
}

}  // namespace zelmar::platform
