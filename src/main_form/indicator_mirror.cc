#include "main_form/indicator_mirror.h"

#include <QLabel>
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
  form_.ShowIndicators(ViewOf(state_.values(), !form_.controls().Label_check->isHidden()));
}

}  // namespace zelmar::main_form
