// The yield to the event loop and the cancel request of a running job.
#pragma once

namespace zelmar::platform {

class EventPump {
 public:
  virtual ~EventPump() = default;

  // Lets pending events (a press of "Отмена", a timer tick) run, then
  // returns. Called once per piece or line of a job, so it must be cheap
  // when nothing is pending; an implementation may skip the real pump when
  // it ran only moments ago, but never blocks.
  virtual void Yield() = 0;
};

// The cancel window's visibility: shown means go on, hidden means the user
// asked to stop. Read right after every Yield().
class CancelFlag {
 public:
  virtual ~CancelFlag() = default;
  virtual bool CancelRequested() const = 0;
};

}  // namespace zelmar::platform
