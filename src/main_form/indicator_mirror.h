// Keeps Main_form's indicator widgets showing an engine::IndicatorState.
//
// Every change of the state is mirrored at once into the bars, the
// percentage, the time labels and the tags of the window's controls, so
// what the window shows is always the state's values. Label_check is not an
// indicator of the state: its visibility belongs to the run command and the
// mirror leaves it as it is.
#pragma once

#include "engine/indicator_state.h"
#include "main_form/indicator_view.h"

namespace zelmar::main_form {

class Main_form;

// What the window shows for `values`, with Label_check shown or hidden as
// `check_visible` says.
IndicatorView ViewOf(const engine::IndicatorValues& values, bool check_visible);

class IndicatorMirror {
 public:
  // Shows the state's current values at once and listens for changes until
  // destroyed. Neither object is owned; both must outlive the mirror.
  IndicatorMirror(engine::IndicatorState& state, Main_form& form);
  ~IndicatorMirror();
  IndicatorMirror(const IndicatorMirror&) = delete;
  IndicatorMirror& operator=(const IndicatorMirror&) = delete;

  // Copies the state's values into the widgets.
  void Show();

 private:
  engine::IndicatorState& state_;
  Main_form& form_;
  engine::IndicatorState::ListenerId listener_;
};

}  // namespace zelmar::main_form
