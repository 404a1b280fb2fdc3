#include "platform/qt/qt_event_pump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace zelmar::platform {

void QtEventPump::Yield() {
  const Clock::time_point now = Clock::now();
  if (pumped_once_ && now - last_pump_ < interval_) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Measured after the pump, so a slow event handler does not make the next
  // call pump again at once.
  last_pump_ = Clock::now();
  pumped_once_ = true;
  ++pumps_;
}

void QtEventPump::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
  const QDeadlineTimer deadline(bound, Qt::PreciseTimer);
  // Wakes the blocking wait below at the bound even when the window system
  // stays silent. Started again for what is left before every wait: a
  // timer may fire a little early, and a wait after it would have nothing
  // left to wake it.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  while (!done()) {
    const std::chrono::nanoseconds left = deadline.remainingTimeAsDuration();
    if (left <= std::chrono::nanoseconds::zero()) break;
    wake.start(std::chrono::ceil<std::chrono::milliseconds>(left));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  last_pump_ = Clock::now();
  pumped_once_ = true;
  ++pumps_;
}

}  // namespace zelmar::platform
