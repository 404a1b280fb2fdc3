// The termination signals (platform/termination_signals.h) as an event of
// the Qt event loop.
//
// Contract:
// - Needs a QCoreApplication; TerminationSignals::Install() must have run
//   before the notifier is made.
// - `on_request(signal)` runs on the thread that made the notifier, from
//   its event loop (also a nested one: a dialog's, or a job's yield), once
//   for each batch of signals that arrived while the loop was busy; the
//   pipe is drained before it runs. A signal that arrived before the
//   notifier was made is reported at the loop's first turn.
// - Without a pipe (TerminationSignals::ReadFd() < 0) the flag is polled
//   on a short timer instead, and reported once.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>

namespace zelmar::platform {

class TerminationNotifier : public QObject {
 public:
  explicit TerminationNotifier(std::function<void(int signal)> on_request,
                               QObject* parent = nullptr);

 private:
  void Activated();

  std::function<void(int)> on_request_;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer poll_;
};

}  // namespace zelmar::platform
