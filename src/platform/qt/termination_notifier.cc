#include "platform/qt/termination_notifier.h"

#include <chrono>
#include <utility>

#include "platform/termination_signals.h"

namespace zelmar::platform {
namespace {

// How often the flag is read when there is no pipe to watch.
constexpr std::chrono::milliseconds kPollInterval{100};

}  // namespace

TerminationNotifier::TerminationNotifier(std::function<void(int)> on_request, QObject* parent)
    : QObject(parent), on_request_(std::move(on_request)) {
  const int fd = TerminationSignals::ReadFd();
  if (fd >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Activated(); });
    return;
  }
  poll_.setInterval(kPollInterval);
  connect(&poll_, &QTimer::timeout, this, [this] {
    if (!TerminationSignals::Requested()) return;
    poll_.stop();
    Activated();
  });
  poll_.start();
}

void TerminationNotifier::Activated() {
  TerminationSignals::Drain();
  // The handler sets the flag before it writes, so a byte always comes with
  // a request; only a byte left from before a Reset() finds none.
  if (const int signal = TerminationSignals::Signal(); signal != 0 && on_request_) {
    on_request_(signal);
  }
}

}  // namespace zelmar::platform
