#include "platform/qt/qt_event_pump.h"

#include <gtest/gtest.h>

#include <QObject>
#include <chrono>

namespace zelmar::platform {
namespace {

// Posts an event whose handler counts into `runs`.
void PostCountingEvent(QObject& context, int& runs) {
  QMetaObject::invokeMethod(
      &context, [&runs] { ++runs; }, Qt::QueuedConnection);
}

TEST(QtEventPumpTest, YieldRunsPendingEvents) {
  QObject context;
  int runs = 0;
  QtEventPump pump(std::chrono::milliseconds(0));
  PostCountingEvent(context, runs);
  pump.Yield();
  EXPECT_EQ(runs, 1);
  pump.Yield();  // nothing pending: returns at once
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(pump.pumps(), 2);
}

TEST(QtEventPumpTest, CallsWithinTheIntervalSkipThePump) {
  QObject context;
  int runs = 0;
  QtEventPump pump(std::chrono::hours(1));
  pump.Yield();  // the first call always pumps
  PostCountingEvent(context, runs);
  for (int i = 0; i < 1000; ++i) pump.Yield();
  EXPECT_EQ(pump.pumps(), 1);
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace zelmar::platform
