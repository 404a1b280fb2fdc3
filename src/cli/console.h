// The terminal side of zelmar-cli: messages on stderr, a progress line when
// stderr is a terminal, questions on /dev/tty, Ctrl+C (and SIGTERM, SIGHUP)
// as the cancel request.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/indicator_ops.h"
#include "engine/indicator_state.h"
#include "engine/processing_state.h"
#include "engine/user_wait.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"

namespace zelmar::cli {

// stderr, shared by the messages and the progress line so that a message
// never lands in the middle of a progress line.
class Console {
 public:
  Console();
  // Replaces the progress line (only on a terminal).
  void ShowProgress(const std::string& text);
  // Ends an open progress line.
  void EndLine();
  // A message on a line of its own.
  void Message(const std::string& text);

 private:
  bool tty_;
  bool line_open_ = false;
};

// Message boxes as lines on stderr. Questions and input go to /dev/tty;
// without a terminal a question is answered No and an input box cancelled.
class ConsoleDialogs : public platform::Dialogs {
 public:
  explicit ConsoleDialogs(Console& console) : console_(console) {}
  void MsgBox(const std::string& text) override;
  // The text as a message; the console offers no action, so false.
  bool MsgBoxWithAction(const std::string& text, const std::string& action) override;
  bool AskYesNo(const std::string& text) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const platform::InputOptions& options = {}) override;

 private:
  Console& console_;
};

// The indicator operations of a job, kept in an engine::IndicatorState and
// drawn as one progress line: the stage's name, then ProgressLine ("37%",
// "1% ~ 0:04:57" while an estimate shows). The line is redrawn whenever its
// text changes, also by a timer tick between steps, and ended by the stage
// end. The state must outlive this object.
class ConsoleIndicators : public engine::IndicatorOps {
 public:
  ConsoleIndicators(Console& console, engine::IndicatorState& state);
  ~ConsoleIndicators() override;
  ConsoleIndicators(const ConsoleIndicators&) = delete;
  ConsoleIndicators& operator=(const ConsoleIndicators&) = delete;

  void ProgressStep(engine::Bar bar, double done, double total) override;
  void StageEnd(engine::Bar bar) override;
  void StageMark() override { state_.StageMark(); }
  void HideTime() override { state_.HideTime(); }
  void ClearTime() override { state_.ClearTime(); }

 private:
  void Redraw();

  Console& console_;
  engine::IndicatorState& state_;
  engine::IndicatorState::ListenerId listener_;
  engine::Bar bar_ = engine::Bar::kSwap;
  bool stage_open_ = false;  // a step came since the last stage end
  std::string shown_;
};

// The yield of zelmar-cli. There are no window events to let run; the
// cancel request arrives by signal. What the yield does is the window
// timer's work: one Timer_Process_Timer tick for each whole second passed
// since the previous tick. Cheap when no second has passed. The time a
// question waits on the terminal is left out: the schedule of the ticks
// moves on by the length of each wait.
class ConsolePump : public platform::EventPump, public engine::UserWaitObserver {
 public:
  using Clock = std::chrono::steady_clock;
  // `now` is the time source (the steady clock; tests pass their own).
  ConsolePump(engine::IndicatorState& indicators, engine::ProcessingState& state,
              std::function<Clock::time_point()> now = Clock::now);
  void Yield() override;
  // There is no window to wait for: returns at once.
  void WaitUntil(const std::function<bool()>&, std::chrono::milliseconds) override {}

  void UserWaitBegins() override;
  void UserWaitEnds() override;

 private:
  engine::IndicatorState& indicators_;
  engine::ProcessingState& state_;
  std::function<Clock::time_point()> now_;
  Clock::time_point next_tick_;
  Clock::time_point wait_began_;
};

// The cancel request of zelmar-cli: Ctrl+C (SIGINT), SIGTERM and SIGHUP
// (platform/termination_signals.h). Each stops the job at its next piece
// and the job removes its temporary files, as a press of "Отмена" would;
// a question waiting on the terminal ends unanswered. Install() once before
// the job starts.
class InterruptCancel : public platform::CancelFlag {
 public:
  static void Install();
  bool CancelRequested() const override;
};

}  // namespace zelmar::cli
