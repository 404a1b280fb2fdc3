#include "main_form/indicator_mirror.h"

#include <QLabel>
#include <QProgressBar>
#include <string>

#include "main_form/main_form.h"

namespace zelmar::main_form {

IndicatorView ViewOf(const engine::IndicatorValues& values, bool check_visible) {
  IndicatorView view;
  view.progress_bar = static_cast<int>(values.progress_bar);
  view.progress_bar_aes = static_cast<int>(values.progress_bar_aes);
  view.percents = values.label_percents;
  view.time = values.label_time;
  view.time_visible = values.label_time_visible;
  view.time_tag = std::to_string(values.label_time_tag);
  view.stage_start_mark = values.stage_start_mark;
  view.approximately_visible = values.label_approximately_visible;
  view.elapsed = std::to_string(values.timer_process_tag);
  view.check_visible = check_visible;
  return view;
}

IndicatorMirror::IndicatorMirror(engine::IndicatorState& state, Main_form& form)
    : state_(state), form_(form), listener_(state.AddListener([this] { Show(); })) {
  Show();
}

IndicatorMirror::~IndicatorMirror() { state_.RemoveListener(listener_); }

void IndicatorMirror::Show() {
  const MainFormControls& c = form_.controls();
  const int swap_before = c.ProgressBar->value();
  const int cipher_before = c.ProgressBar_AES->value();
  form_.ShowIndicators(ViewOf(state_.values(), !c.Label_check->isHidden()));
  // A bar repaints by itself only when it judges a change wide enough in
  // pixels; during a run that judgement left the swap bar empty until its
  // stage ended. Asked plainly, every change is drawn at the next pass of
  // the event loop (updates coalesce, so this costs one paint per pass).
  if (c.ProgressBar->value() != swap_before) c.ProgressBar->update();
  if (c.ProgressBar_AES->value() != cipher_before) c.ProgressBar_AES->update();
}

}  // namespace zelmar::main_form
