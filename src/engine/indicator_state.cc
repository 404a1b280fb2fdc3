/*
 * Keeps every value the window shows in one struct and sends each change through Apply, which
 * takes a copy first, runs the change and notifies listeners only if the struct then differs.
 * ProgressStep sets a bar and its percent text, then ApplyEstimateRule may start a remaining-time
 * estimate. Timer_Process_Timer raises the elapsed count and counts that estimate down once a
 * second. StageEnd and StageMark move the stage mark to the elapsed count, so the next estimate
 * measures only the new stage.
 */
#include "engine/indicator_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zelmar::engine {

float IndicatorState::bar_value(Bar bar) const {
  return bar == Bar::kSwap ? values_.progress_bar : values_.progress_bar_aes;
}

IndicatorState::ListenerId IndicatorState::AddListener(Listener listener) {
  ListenerId id = next_listener_id_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void IndicatorState::RemoveListener(ListenerId id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

template <typename Change>
void IndicatorState::Apply(Change&& change) {
  // The defaulted == compares every field, so a change that writes the values already there
  // notifies nobody.
  IndicatorValues before = values_;
  change();
  if (!(values_ == before)) Notify();
}

void IndicatorState::Notify() {
  // A copy, so that a listener that removes itself leaves the walk intact.
  auto listeners = listeners_;
  for (auto& [id, listener] : listeners) {
    if (listener) listener();
  }
}

void IndicatorState::SetBar(Bar bar, float value) {
  (bar == Bar::kSwap ? values_.progress_bar : values_.progress_bar_aes) = value;
}

void IndicatorState::ProgressStep(Bar bar, double done, double total) {
  // Written as a negation so that a NaN total is rejected along with zero and negative ones.
  if (!(total > 0)) return;
  // done * 100 / total rather than done / total * 100: for whole numbers the
  // floor is then exact (29 of 100 is 29, not 28.999...).
  double percent = std::floor(done * 100 / total);
  if (!(percent >= 0)) percent = 0;  // also NaN
  percent = std::min(percent, 100.0);
  Apply([&] {
    SetBar(bar, static_cast<float>(percent));
    float v = bar_value(bar);
    // The text comes from the float read back from the bar, truncated to a whole number.
    values_.label_percents = std::to_string(static_cast<int>(v));
    ApplyEstimateRule(v);
  });
}

void IndicatorState::ApplyEstimateRule(float v) {
  int elapsed = values_.timer_process_tag;
  int stage_seconds = elapsed - values_.stage_start_mark;
  // Since v must be exactly 1, the last test asks for more than one second of the stage; an
  // estimate already running is never replaced.
  if (values_.label_time != kZeroTime || v != 1.0f || !(stage_seconds > v)) return;
  // Adds one second to the stage time when the elapsed count is still zero.
  int f = elapsed == 0 ? 1 : 0;
  float factor = (100.0f - v) / v;
  // Example: stage mark 5, elapsed 8, so 3 s; factor (100 - 1) / 1 = 99; estimate 297 s, shown as
  // "0:04:57".
  double estimate = std::nearbyint(static_cast<double>(stage_seconds + f) * factor);
  // A first percent that took 400 s gives 39600, held at 32767.
  auto seconds = static_cast<std::int32_t>(std::clamp(estimate, 0.0, double{kMaxSeconds}));
  values_.label_time = FormatTime(seconds);
  values_.label_time_tag = seconds;
  values_.label_time_visible = true;
  values_.label_approximately_visible = true;
}

void IndicatorState::StageEnd(Bar bar) {
  Apply([&] {
    SetBar(bar, 100);
    values_.label_percents = "100";
    values_.label_time = kZeroTime;
    values_.stage_start_mark = values_.timer_process_tag;
  });
}

void IndicatorState::StageMark() {
  Apply([&] {
    values_.stage_start_mark = values_.timer_process_tag;
    values_.label_time = kZeroTime;
  });
}

void IndicatorState::HideTime() {
  Apply([&] {
    values_.label_time_visible = false;
    values_.label_approximately_visible = false;
  });
}

void IndicatorState::ClearTime() {
  Apply([&] { values_.label_time = kZeroTime; });
}

void IndicatorState::Timer_Process_Timer(ProcessingState& state) {
  // fail_count decays before the wait check, so it still falls while the user is asked something.
  if (state.fail_count > 0) --state.fail_count;
  if (waiting_for_user_) return;
  Apply([&] {
    // Held at kMaxSeconds so the 16-bit count cannot wrap.
    if (values_.timer_process_tag < kMaxSeconds) ++values_.timer_process_tag;
    // ClearTime, StageEnd and StageMark set the caption to "0:00:00", which stops this countdown.
    if (values_.label_time_visible && values_.label_time != kZeroTime) {
      // The countdown stops at zero and never goes negative.
      std::int32_t remaining = std::max(values_.label_time_tag - 1, 0);
      values_.label_time = FormatTime(remaining);
      values_.label_time_tag = remaining;
    }
  });
}

// Sends no notification itself: Reset and ResetProgress call it inside Apply.
void IndicatorState::ClearProgress() {
  values_.progress_bar = 0;
  values_.progress_bar_aes = 0;
  // Move-assigned: GCC 12 at -O3 misreads a literal assignment here
  // (-Wrestrict false alarm).
  values_.label_percents = std::string("0");
  values_.label_time = std::string(kZeroTime);
}

void IndicatorState::Reset() {
  Apply([&] {
    ClearProgress();
    values_.label_time_tag = 0;
    values_.timer_process_tag = 0;
    values_.stage_start_mark = 0;
  });
}

void IndicatorState::ResetProgress() {
  Apply([&] {
    ClearProgress();
    values_.label_time_visible = false;
    values_.label_approximately_visible = false;
  });
}

void IndicatorState::set_stage_start_mark(std::int16_t mark) {
  Apply([&] { values_.stage_start_mark = mark; });
}

void IndicatorState::set_elapsed(std::int16_t seconds) {
  Apply([&] { values_.timer_process_tag = seconds; });
}

// Example: Label_percents "1" with a visible caption "0:04:57" gives "1% ~ 0:04:57".
std::string ProgressLine(const IndicatorState& state) {
  const IndicatorValues& values = state.values();
  std::string line = values.label_percents + "%";
  if (values.label_time_visible) line += " ~ " + values.label_time;
  return line;
}

}  // namespace zelmar::engine
