// EventPump on Qt: lets the Qt event loop run pending events.
#pragma once

#include <chrono>

#include "platform/event_pump.h"

namespace zelmar::platform {

class QtEventPump : public EventPump {
 public:
  using Clock = std::chrono::steady_clock;

  // `interval` is the least time between two real pumps; calls in between
  // return at once. A zero interval pumps on every call.
  explicit QtEventPump(Clock::duration interval = std::chrono::milliseconds(5))
      : interval_(interval) {}

  // Runs QCoreApplication::processEvents when at least `interval` has passed
  // since the last real pump (always on the first call); never blocks and
  // never waits for events to arrive.
  void Yield() override;

  // Runs the Qt event loop, blocking until events arrive, until `done()` or
  // `bound` has passed, then processes the events pending at that moment
  // once (the repaint of a window a closed dialog uncovered). Counts as a
  // real pump for Yield's interval.
  void WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) override;

  // How many real pumps have run; for tests and diagnostics.
  long pumps() const { return pumps_; }

 private:
  Clock::duration interval_;
  Clock::time_point last_pump_{};
  bool pumped_once_ = false;
  long pumps_ = 0;
};

}  // namespace zelmar::platform
