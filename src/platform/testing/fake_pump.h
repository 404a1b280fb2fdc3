// A counting event pump and a cancel flag it can raise at a chosen yield.
//
//   FakeCancel cancel;
//   FakePump pump(cancel);
//   pump.cancel_at = 3;   // the 3rd Yield() hides the cancel window
#pragma once

#include <functional>

#include "platform/event_pump.h"

namespace zelmar::testing {

class FakeCancel : public platform::CancelFlag {
 public:
  bool requested = false;
  bool CancelRequested() const override { return requested; }
};

class FakePump : public platform::EventPump {
 public:
  explicit FakePump(FakeCancel& cancel) : cancel_(cancel) {}

  // 1-based number of the yield that requests cancel; 0 never.
  long cancel_at = 0;
  // Runs at every yield after the count is raised (e.g. to change files
  // while a job runs).
  std::function<void(long yield_number)> on_yield;
  long yields = 0;
  // WaitUntil calls so far, the yield count at the last one, and its
  // condition, kept for the test to ask (the fake never waits).
  long waits = 0;
  long yields_at_wait = -1;
  std::function<bool()> wait_condition;

  void Yield() override {
    ++yields;
    if (cancel_at != 0 && yields == cancel_at) cancel_.requested = true;
    if (on_yield) on_yield(yields);
  }

  void WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds) override {
    ++waits;
    yields_at_wait = yields;
    wait_condition = done;
  }

 private:
  FakeCancel& cancel_;
};

}  // namespace zelmar::testing
