// A scripted Dialogs for tests: records every box and answers from a script.
//
//   FakeDialogs dialogs;
//   dialogs.yes_no_answers = {false};        // the next AskYesNo says No
//   ... run the code under test ...
//   EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"..."}));
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace zelmar::testing {

class FakeDialogs : public platform::Dialogs {
 public:
  enum class Kind { kMsgBox, kYesNo, kInput };
  struct Shown {
    Kind kind;
    std::string text;  // the message, or the input box's prompt
  };

  // Answers for AskYesNo, taken from the front; when empty, `default_yes_no`.
  std::deque<bool> yes_no_answers;
  bool default_yes_no = false;
  // Answers for InputBox, taken from the front; when empty, "" (cancel).
  std::deque<std::string> input_answers;
  // Answers for MsgBoxWithAction (true: the action's button), taken from the
  // front; when empty, false (OK).
  std::deque<bool> action_answers;
  // The action captions of the MsgBoxWithAction boxes, in order.
  std::vector<std::string> actions;
  // Runs inside every box, before it answers (e.g. timer ticks that stand
  // for the time a user takes).
  std::function<void()> while_open;

  // Every box in the order shown.
  std::vector<Shown> shown;

  void MsgBox(const std::string& text) override;
  // Recorded as a kMsgBox; its caption goes to `actions`.
  bool MsgBoxWithAction(const std::string& text, const std::string& action) override;
  bool AskYesNo(const std::string& text) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const platform::InputOptions& options = {}) override;

  // The texts of all boxes shown, in order.
  std::vector<std::string> Texts() const;
};

}  // namespace zelmar::testing
