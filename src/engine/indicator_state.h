// The progress and time indicators as one state object: the values the main
// window shows in its bars and labels, the elapsed count of its one-second
// timer, and the remaining-time estimate that a stage's first percent starts.
//
// The window, the command-line driver and the tests all observe the same
// object: every operation that changes a value notifies the listeners once,
// after all its changes are made; an operation that changes nothing (a
// progress step that leaves the bar where it was) notifies nobody. The window
// mirrors values() into its widgets; the state never touches a widget.
//
// All calls come from one thread (the window's, or the command-line driver's
// own loop, which ticks the timer from its yield once a second has passed);
// the state has no lock.
//
// Ranges and limits chosen here:
// - The elapsed count is 16-bit; the tick holds it at 32767 (about 9 h 6 min)
//   instead of letting it overflow, so an idle window never fails a tick.
// - An estimate above 32767 seconds (a first percent that took longer than
//   331 s) is shown and counted down from 32767, "9:06:07": the time display
//   keeps its 16-bit range and its label width, and the countdown stays
//   consistent with the caption.
// - A progress step with a total that is not above zero changes nothing; the
//   bar value is kept within 0..100.
// - While the user is asked something (between UserWaitBegins and
//   UserWaitEnds) the ticks raise neither the elapsed count nor run the
//   countdown: both describe the work. The failure counter still decays,
//   since it counts real time since a failure.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/indicator_ops.h"
#include "engine/processing_state.h"
#include "engine/time_display.h"
#include "engine/user_wait.h"

namespace zelmar::engine {

// What the window shows. Names follow the window's controls.
struct IndicatorValues {
  // ProgressBar (swap stage) and ProgressBar_AES (cipher stages), 0..100,
  // single precision as the bar control keeps and reads them back.
  float progress_bar = 0;
  float progress_bar_aes = 0;
  // Label_percents: the current bar's value as whole-number text.
  std::string label_percents = "0";
  // Label_time: the remaining time, or "0:00:00" when none is shown.
  std::string label_time = kZeroTime;
  // Label_time and Label_approximately ("~") are shown and hidden together.
  bool label_time_visible = false;
  bool label_approximately_visible = false;
  // Label_time's Tag: remaining seconds of the current estimate.
  std::int32_t label_time_tag = 0;
  // Elapsed seconds at the start of the current stage.
  std::int16_t stage_start_mark = 0;
  // Timer_Process's Tag: elapsed seconds, raised by every tick.
  std::int16_t timer_process_tag = 0;

  bool operator==(const IndicatorValues&) const = default;
};

class IndicatorState : public IndicatorOps, public UserWaitObserver {
 public:
  using Listener = std::function<void()>;
  using ListenerId = int;

  // The highest elapsed count and the highest estimate shown (seconds).
  static constexpr std::int16_t kMaxSeconds = 32767;

  const IndicatorValues& values() const { return values_; }
  // The value of one bar as read back from it.
  float bar_value(Bar bar) const;
  // The elapsed count (Timer_Process's Tag).
  std::int16_t elapsed() const { return values_.timer_process_tag; }
  // True while a remaining-time estimate is on screen.
  bool time_shown() const { return values_.label_time_visible; }

  // Listeners run in the order they were added, on the caller's thread,
  // after each changing operation. A listener may read the state but must not
  // change it. The returned id removes the listener again.
  ListenerId AddListener(Listener listener);
  void RemoveListener(ListenerId id);

  // IndicatorOps, the operations a running job calls.
  //
  // Progress step: bar := floor(done * 100 / total) within 0..100;
  // Label_percents := that value; then the estimate rule: when no estimate
  // shows (caption "0:00:00"), the bar reads exactly 1 and more than one
  // second of the stage has passed, the estimate is 99 times the stage's
  // seconds so far (capped at kMaxSeconds) and Label_time with "~" is shown.
  void ProgressStep(Bar bar, double done, double total) override;
  // Bar at 100, Label_percents "100", caption "0:00:00", stage mark := elapsed.
  void StageEnd(Bar bar) override;
  // Stage mark := elapsed, caption "0:00:00".
  void StageMark() override;
  // Hides Label_time and Label_approximately.
  void HideTime() override;
  // Caption "0:00:00", which stops a countdown.
  void ClearTime() override;

  // The one-second tick of Timer_Process: elapsed + 1 (held at kMaxSeconds);
  // state.fail_count - 1 when above 0; and while an estimate is shown and its
  // caption is not "0:00:00", the remaining seconds count down by one. While
  // the user is asked something only fail_count changes. Never fails.
  void Timer_Process_Timer(ProcessingState& state);

  // UserWaitObserver: the counts stand still between the two calls.
  void UserWaitBegins() override { waiting_for_user_ = true; }
  void UserWaitEnds() override { waiting_for_user_ = false; }
  bool waiting_for_user() const { return waiting_for_user_; }

  // The run command's reset before a run: both bars 0, Label_percents "0",
  // caption "0:00:00", both Tag values 0, stage mark 0. Visibility unchanged.
  void Reset();
  // The reset around a verification pass and after a run: both bars 0,
  // Label_percents "0", caption "0:00:00", Label_time and "~" hidden. The
  // Tag values and the stage mark stay.
  void ResetProgress();
  void set_stage_start_mark(std::int16_t mark);
  void set_elapsed(std::int16_t seconds);

 private:
  // Runs `change` and notifies the listeners when any value changed.
  template <typename Change>
  void Apply(Change&& change);
  void Notify();
  void SetBar(Bar bar, float value);
  // Both bars 0, Label_percents "0", caption "0:00:00".
  void ClearProgress();
  void ApplyEstimateRule(float v);

  IndicatorValues values_;
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId next_listener_id_ = 1;
  bool waiting_for_user_ = false;
};

// One console line for the state: the current bar's percentage ("37%") and,
// while an estimate is on screen, " ~ " and the remaining time
// ("1% ~ 0:04:57").
std::string ProgressLine(const IndicatorState& state);

}  // namespace zelmar::engine
