// The yield to the event loop and the cancel request of a running job.
#pragma once

#include <chrono>
#include <functional>

namespace zelmar::platform {

class EventPump {
 public:
  virtual ~EventPump() = default;

  // Lets pending events (a press of "Отмена", a timer tick) run, then
  // returns. Called once per piece or line of a job, so it must be cheap
  // when nothing is pending; an implementation may skip the real pump when
  // it ran only moments ago, but never blocks.
  virtual void Yield() = 0;

  // Lets the window system run, waiting for its events, until `done()` is
  // true or `bound` has passed, then lets the events that are pending at
  // that moment (repaints above all) run once more. Used before a job's
  // first piece so that the cancel window is really on the screen: a slow
  // or missing window manager delays the job by `bound` at most. Without a
  // window system it returns at once.
  virtual void WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) = 0;
};

// The cancel window's visibility: shown means go on, hidden means the user
// asked to stop. Read right after every Yield().
class CancelFlag {
 public:
  virtual ~CancelFlag() = default;
  virtual bool CancelRequested() const = 0;
};

}  // namespace zelmar::platform
