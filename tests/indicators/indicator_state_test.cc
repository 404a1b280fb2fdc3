/*
 * Tests IndicatorState, which turns progress steps and one-second timer ticks into bar values,
 * percent text and a countdown estimate of the remaining time. The fixture sets the elapsed second
 * count, marks the start of a stage and advances the timer through Timer_Process_Timer, which also
 * decays ProcessingState's fail_count. The estimate is made only when a stage's whole percent is
 * exactly 1 and at least 2 seconds of the stage have passed; it is 99 times the stage seconds,
 * capped at 32767. Listeners registered with AddListener hear each operation that changes the
 * values.
 */
#include "engine/indicator_state.h"

#include <gtest/gtest.h>

namespace zelmar::engine {
namespace {

// `processing_` is shared by every Tick, so tests can watch its fail_count decay.
class IndicatorStateTest : public ::testing::Test {
 protected:
  // A stage marked at elapsed `mark`, with the timer run on to `elapsed`.
  void StageRunning(int mark, int elapsed) {
    // The elapsed count is a 16-bit value, hence the cast; it saturates at 32767 rather than
    // wrapping.
    state_.set_elapsed(static_cast<std::int16_t>(mark));
    state_.StageMark();
    // Each Tick adds one second; StageRunning(10, 13) marks at 10 and ticks 3 times, so the stage
    // has run 3 seconds.
    Tick(elapsed - mark);
  }
  void Tick(int times = 1) {
    for (int i = 0; i < times; ++i) state_.Timer_Process_Timer(processing_);
  }
  const IndicatorValues& v() const { return state_.values(); }

  IndicatorState state_;
  ProcessingState processing_;
};

// 3 seconds for 1 % leaves 99 % at 3 s each, 297 s, shown as 0:04:57 with the seconds in
// label_time_tag; one tick makes elapsed 14 and counts the label down by one.
TEST_F(IndicatorStateTest, FirstPercentAfterThreeSecondsEstimatesAndCountsDown) {
  StageRunning(10, 13);
  state_.ProgressStep(Bar::kCipher, 1, 100);

  EXPECT_EQ(v().progress_bar_aes, 1.0f);
  EXPECT_EQ(v().label_percents, "1");
  EXPECT_EQ(v().label_time, "0:04:57");
  EXPECT_EQ(v().label_time_tag, 297);
  EXPECT_TRUE(v().label_time_visible);
  EXPECT_TRUE(v().label_approximately_visible);
  EXPECT_EQ(ProgressLine(state_), "1% ~ 0:04:57");

  Tick();
  EXPECT_EQ(v().timer_process_tag, 14);
  EXPECT_EQ(v().label_time, "0:04:56");
  EXPECT_EQ(v().label_time_tag, 296);
}

// Only the whole percent counts: 1.99 floors to 1 and estimates, while 2 and 0.5 do not; fewer
// than 2 stage seconds never estimates.
TEST_F(IndicatorStateTest, EstimateNeedsExactlyOnePercentAndTwoSecondsOfTheStage) {
  struct Case {
    int stage_seconds;
    double done;  // of 100
    bool estimate;
  };
  for (const Case& c : {Case{2, 1, true}, Case{1, 1, false}, Case{0, 1, false}, Case{50, 2, false},
                        Case{50, 0.5, false}, Case{50, 1.99, true}}) {
    IndicatorState state;
    state.set_elapsed(100);
    state.StageMark();
    state.set_elapsed(static_cast<std::int16_t>(100 + c.stage_seconds));
    state.ProgressStep(Bar::kSwap, c.done, 100);
    EXPECT_EQ(state.time_shown(), c.estimate) << c.stage_seconds << " s, " << c.done << " %";
    EXPECT_EQ(state.values().label_approximately_visible, c.estimate);
  }
}

// Reaching 1 % after only 1 second uses up the stage's single chance; later percents show no
// estimate, and the line drops the "~" part.
TEST_F(IndicatorStateTest, StageThatPassesOnePercentEarlyNeverEstimates) {
  StageRunning(10, 11);
  state_.ProgressStep(Bar::kSwap, 1, 100);
  EXPECT_FALSE(state_.time_shown());
  Tick(30);
  state_.ProgressStep(Bar::kSwap, 2, 100);
  state_.ProgressStep(Bar::kSwap, 50, 100);
  EXPECT_FALSE(state_.time_shown());
  EXPECT_EQ(v().label_time, "0:00:00");
  EXPECT_EQ(ProgressLine(state_), "50%");
}

// 20 of 1000 is already 2 %, so the percent is never exactly 1 and no estimate appears.
TEST_F(IndicatorStateTest, BarJumpingFromZeroToTwoNeverEstimates) {
  StageRunning(0, 40);
  state_.ProgressStep(Bar::kCipher, 0, 1000);
  state_.ProgressStep(Bar::kCipher, 20, 1000);
  state_.ProgressStep(Bar::kCipher, 30, 1000);
  EXPECT_FALSE(state_.time_shown());
  EXPECT_EQ(v().label_percents, "3");
}

// While an estimate is shown, another 1 % step leaves it counting down instead of recomputing it;
// once it reaches zero it stays there until the next step estimates afresh.
TEST_F(IndicatorStateTest, EstimateIsNotRestartedWhileShownButAgainOnceCountedOut) {
  StageRunning(0, 2);
  state_.ProgressStep(Bar::kSwap, 1, 100);
  EXPECT_EQ(v().label_time, "0:03:18");  // 99 × 2 s

  Tick(5);
  state_.ProgressStep(Bar::kSwap, 1, 100);
  EXPECT_EQ(v().label_time, "0:03:13");

  Tick(193);
  EXPECT_EQ(v().label_time, "0:00:00");
  Tick(3);
  EXPECT_EQ(v().label_time, "0:00:00");
  EXPECT_EQ(v().label_time_tag, 0);
  EXPECT_TRUE(state_.time_shown());

  state_.ProgressStep(Bar::kSwap, 1, 100);  // still at 1 %, 203 s into the stage
  // 2 + 5 + 193 + 3 = 203 stage seconds, and 99 × 203 = 20097 s = 5:34:57.
  EXPECT_EQ(v().label_time, "5:34:57");
  EXPECT_EQ(v().label_time_tag, 99 * 203);
}

// 39600 s is clamped to 32767, the largest value, and the countdown goes on from there.
TEST_F(IndicatorStateTest, EstimateAboveTheDisplayRangeIsShownAsItsLargestValue) {
  StageRunning(0, 400);  // 99 × 400 s = 39600 s
  state_.ProgressStep(Bar::kCipher, 1, 100);
  EXPECT_EQ(v().label_time, "9:06:07");
  EXPECT_EQ(v().label_time_tag, 32767);
  Tick();
  EXPECT_EQ(v().label_time, "9:06:06");
}

TEST_F(IndicatorStateTest, ElapsedCountStopsAtItsLargestValue) {
  state_.set_elapsed(32766);
  Tick();
  EXPECT_EQ(state_.elapsed(), 32767);
  Tick(2);
  EXPECT_EQ(state_.elapsed(), 32767);
}

// Each tick lowers fail_count by one and stops at zero, never going negative.
TEST_F(IndicatorStateTest, FailCountDecaysToZeroAndStays) {
  processing_.fail_count = 3;
  Tick(3);
  EXPECT_EQ(processing_.fail_count, 0);
  Tick(2);
  EXPECT_EQ(processing_.fail_count, 0);
}

// The stage is marked at 5 and ticks to 9, so the estimate is 99 × 4 s; three more ticks bring
// elapsed to 12, and StageEnd moves the stage mark there so the next stage counts from 12.
TEST_F(IndicatorStateTest, StageEndFillsTheBarAndStopsTheCountdown) {
  StageRunning(5, 9);
  state_.ProgressStep(Bar::kSwap, 1, 100);
  ASSERT_TRUE(state_.time_shown());
  Tick(3);

  state_.StageEnd(Bar::kSwap);
  EXPECT_EQ(v().progress_bar, 100.0f);
  EXPECT_EQ(v().progress_bar_aes, 0.0f);
  EXPECT_EQ(v().label_percents, "100");
  EXPECT_EQ(v().label_time, "0:00:00");
  EXPECT_EQ(v().stage_start_mark, 12);
  EXPECT_TRUE(state_.time_shown());  // stays until the job hides it
  Tick();
  EXPECT_EQ(v().label_time, "0:00:00");

  state_.HideTime();
  EXPECT_FALSE(v().label_time_visible);
  EXPECT_FALSE(v().label_approximately_visible);
}

TEST_F(IndicatorStateTest, ClearTimeStopsTheCountdown) {
  StageRunning(0, 3);
  state_.ProgressStep(Bar::kCipher, 1, 100);
  state_.ClearTime();
  Tick();
  EXPECT_EQ(v().label_time, "0:00:00");
}

// The bar is the floor of done / total × 100, clamped to 0..100: 1/3 gives 33, 2/3 gives 66, 5/4
// gives 100 and −1/4 gives 0. A total of 0 leaves every value at its default.
TEST_F(IndicatorStateTest, BarValueIsTheWholePercentWithinRange) {
  struct Case {
    double done, total;
    float bar;
  };
  for (const Case& c : {Case{29, 100, 29}, Case{1, 3, 33}, Case{2, 3, 66}, Case{999, 1000, 99},
                        Case{5, 4, 100}, Case{-1, 4, 0}, Case{70000, 70000, 100}}) {
    IndicatorState state;
    state.ProgressStep(Bar::kSwap, c.done, c.total);
    EXPECT_EQ(state.bar_value(Bar::kSwap), c.bar) << c.done << "/" << c.total;
    EXPECT_EQ(state.values().label_percents, std::to_string(static_cast<int>(c.bar)));
  }
  IndicatorState state;
  state.ProgressStep(Bar::kSwap, 3, 0);
  EXPECT_EQ(state.values(), IndicatorValues{});
}

// ResetProgress keeps only the timer tag, the stage mark and the time tag (8, 8 and 99 × 5 = 495
// from the 5-second stage) and returns the rest to their defaults; Reset returns everything to its
// defaults except the two visibility flags.
TEST_F(IndicatorStateTest, ResetsOfTheRunCommand) {
  StageRunning(3, 8);
  state_.ProgressStep(Bar::kSwap, 1, 100);
  state_.StageEnd(Bar::kSwap);
  state_.ProgressStep(Bar::kCipher, 40, 100);

  state_.ResetProgress();
  IndicatorValues expected;
  expected.timer_process_tag = 8;
  expected.stage_start_mark = 8;
  expected.label_time_tag = 99 * 5;
  EXPECT_EQ(v(), expected);

  state_.ProgressStep(Bar::kCipher, 1, 100);
  state_.set_elapsed(20);
  state_.ProgressStep(Bar::kCipher, 1, 100);  // an estimate on screen
  ASSERT_TRUE(state_.time_shown());
  state_.Reset();
  expected = IndicatorValues{};
  expected.label_time_visible = true;  // visibility is the job's to change
  expected.label_approximately_visible = true;
  EXPECT_EQ(v(), expected);
}

// Listeners run once per changing operation, after the whole change; operations that change
// nothing notify no one, and a removed listener misses later changes while the others still hear
// them.
TEST_F(IndicatorStateTest, ListenersHearEachChangingOperationOnce) {
  int first = 0, second = 0;
  std::string seen;
  IndicatorState::ListenerId id = state_.AddListener([&] { ++first; });
  state_.AddListener([&] {
    ++second;
    seen = state_.values().label_percents;  // after the whole change
  });

  state_.ProgressStep(Bar::kSwap, 10, 100);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(seen, "10");
  state_.ProgressStep(Bar::kSwap, 10.5, 100);  // same whole percent: nothing changes
  state_.HideTime();                           // already hidden
  EXPECT_EQ(first, 1);
  Tick();
  EXPECT_EQ(first, 2);

  state_.RemoveListener(id);
  state_.StageEnd(Bar::kSwap);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 3);
}

// Removing itself from inside its own callback is allowed, so the second tick no longer calls it.
TEST_F(IndicatorStateTest, ListenerMayRemoveItself) {
  int calls = 0;
  IndicatorState::ListenerId id = 0;
  id = state_.AddListener([&] {
    ++calls;
    state_.RemoveListener(id);
  });
  Tick(2);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace zelmar::engine
