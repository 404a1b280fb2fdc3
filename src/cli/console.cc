/*
 * Console writes messages and a single rewritable progress line to stderr, and tracks whether that
 * line is still open so that each message starts on a fresh line. ConsoleDialogs turns message
 * boxes into such messages and reads questions and input from /dev/tty through AskTerminal.
 * ConsoleIndicators registers a listener on the IndicatorState, so any change to the state,
 * including a timer tick, redraws the progress line; it redraws only between a step and the stage
 * end. ConsolePump runs one Timer_Process_Timer tick for each whole second that has passed, and
 * moves its schedule later by the length of each user wait.
 */
#include "cli/console.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/termination_signals.h"
#include "platform/unique_fd.h"

namespace zelmar::cli {
namespace {

// A line typed on the terminal, without its newline; false when there is no
// terminal or the read was cut short (a termination signal, end of input).
bool AskTerminal(const std::string& prompt, bool masked, std::string& answer) {
  // The terminal device is used rather than stdin and stderr, so a question still reaches the user
  // when those are redirected. O_NOCTTY keeps it from becoming the controlling terminal.
  const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  platform::UniqueFd tty(fd);
  termios saved{};
  // Echo is changed only when the current settings could be read. Otherwise there would be nothing
  // to restore, so `hide` stays false.
  const bool hide = masked && ::tcgetattr(fd, &saved) == 0;
  if (hide) {
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    ::tcsetattr(fd, TCSAFLUSH, &quiet);
  }
  bool ok = ::write(fd, prompt.data(), prompt.size()) >= 0;
  answer.clear();
  char c = 0;
  // The answer is read one byte at a time. End of input or a failed read, including one cut short
  // by a signal, ends the loop with false.
  while (ok) {
    const ssize_t n = ::read(fd, &c, 1);
    if (n <= 0)
      ok = false;
    else if (c == '\n')
      break;
    else
      answer += c;
  }
  // The saved settings are restored even after a failed read, so a cancelled masked prompt does
  // not leave echo off. The newline stands in for the Enter key, which was not echoed.
  if (hide) {
    ::tcsetattr(fd, TCSAFLUSH, &saved);
    if (::write(fd, "\n", 1) < 0) ok = false;
  }
  return ok;
}

}  // namespace

// Whether stderr is a terminal is decided once; when it is not, progress lines are never drawn.
Console::Console() : tty_(::isatty(STDERR_FILENO) == 1) {}

void Console::ShowProgress(const std::string& text) {
  if (!tty_) return;
  // "\r" goes back to the line start and "\033[K" erases what is left of the old text. For
  // example, "37%" drawn over "1% ~ 0:04:57" leaves no tail.
  std::fprintf(stderr, "\r%s\033[K", text.c_str());
  std::fflush(stderr);
  line_open_ = true;
}

void Console::EndLine() {
  // A second call writes nothing, so ending a line twice still gives one newline.
  if (!line_open_) return;
  std::fputc('\n', stderr);
  line_open_ = false;
}

void Console::Message(const std::string& text) {
  EndLine();
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

void ConsoleDialogs::MsgBox(const std::string& text) { console_.Message(text); }

bool ConsoleDialogs::MsgBoxWithAction(const std::string& text, const std::string& /*action*/) {
  console_.Message(text);
  return false;
}

bool ConsoleDialogs::AskYesNo(const std::string& text) {
  console_.EndLine();
  std::string answer;
  // Anything other than the listed answers counts as No, including an empty answer and a failed
  // read.
  if (!AskTerminal(text + " [д/н] ", false, answer)) return false;
  return answer == "д" || answer == "Д" || answer == "y" || answer == "Y" || answer == "да" ||
         answer == "yes";
}

std::string ConsoleDialogs::InputBox(const std::string& prompt, const std::string& title,
                                     const platform::InputOptions& options) {
  console_.EndLine();
  std::string answer;
  if (!AskTerminal(title + ": " + prompt + " ", options.masked, answer)) return "";
  return answer;
}

ConsoleIndicators::ConsoleIndicators(Console& console, engine::IndicatorState& state)
    : console_(console), state_(state), listener_(state.AddListener([this] { Redraw(); })) {}

ConsoleIndicators::~ConsoleIndicators() { state_.RemoveListener(listener_); }

void ConsoleIndicators::Redraw() {
  // A timer tick after StageEnd draws nothing, so no stray line is opened between stages.
  if (!stage_open_) return;
  const char* stage = bar_ == engine::Bar::kSwap ? "Перестановка" : "Шифрование";
  std::string text = std::string(stage) + ": " + engine::ProgressLine(state_);
  // Identical text is skipped, so each tick does not rewrite the same line.
  if (text == shown_) return;
  shown_ = std::move(text);
  console_.ShowProgress(shown_);
}

void ConsoleIndicators::ProgressStep(engine::Bar bar, double done, double total) {
  bar_ = bar;
  stage_open_ = true;
  state_.ProgressStep(bar, done, total);
  Redraw();
}

void ConsoleIndicators::StageEnd(engine::Bar bar) {
  bar_ = bar;
  // The stage is marked open so the final state is drawn before the line ends. Clearing `shown_`
  // afterwards makes the next stage draw even when its first text repeats.
  stage_open_ = true;
  state_.StageEnd(bar);
  Redraw();
  console_.EndLine();
  stage_open_ = false;
  shown_.clear();
}

ConsolePump::ConsolePump(engine::IndicatorState& indicators, engine::ProcessingState& state,
                         std::function<Clock::time_point()> now)
    : indicators_(indicators),
      state_(state),
      now_(std::move(now)),
      next_tick_(now_() + std::chrono::seconds(1)) {}

void ConsolePump::Yield() {
  const Clock::time_point now = now_();
  // The loop catches up on missed ticks. With next_tick_ at t0+1s, a Yield at t0+3.4s ticks three
  // times and leaves next_tick_ at t0+4s.
  while (now >= next_tick_) {
    indicators_.Timer_Process_Timer(state_);
    next_tick_ += std::chrono::seconds(1);
  }
}

void ConsolePump::UserWaitBegins() { wait_began_ = now_(); }

// A wait from t0+2.5s to t0+12.5s moves next_tick_ from t0+3s to t0+13s, so the wait produces no
// burst of ticks.
void ConsolePump::UserWaitEnds() { next_tick_ += now_() - wait_began_; }

void InterruptCancel::Install() { platform::TerminationSignals::Install(); }

bool InterruptCancel::CancelRequested() const { return platform::TerminationSignals::Requested(); }

}  // namespace zelmar::cli
