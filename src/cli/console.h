// The terminal side of zelmar-cli: messages on stderr, a progress line when
// stderr is a terminal, questions on /dev/tty, Ctrl+C as the cancel request.
#pragma once

#include <string>

#include "engine/indicator_ops.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"

namespace zelmar::cli {

// stderr, shared by the messages and the progress line so that a message
// never lands in the middle of a progress line.
class Console {
 public:
  Console();
  bool stderr_is_tty() const { return tty_; }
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
  bool AskYesNo(const std::string& text) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const platform::InputOptions& options = {}) override;

 private:
  Console& console_;
};

// The percentage of the running stage as a progress line.
class ConsoleIndicators : public engine::IndicatorOps {
 public:
  explicit ConsoleIndicators(Console& console) : console_(console) {}
  void ProgressStep(engine::Bar bar, double done, double total) override;
  void StageEnd(engine::Bar bar) override;
  void StageMark() override {}
  void HideTime() override {}
  void ClearTime() override {}

 private:
  void Show(engine::Bar bar, int percent);
  Console& console_;
  int shown_ = -1;
};

// SIGINT raises the cancel request; Yield has nothing to pump, the signal
// arrives on its own. Install() once before the job starts.
class InterruptCancel : public platform::CancelFlag, public platform::EventPump {
 public:
  static void Install();
  bool CancelRequested() const override;
  void Yield() override {}
};

}  // namespace zelmar::cli
