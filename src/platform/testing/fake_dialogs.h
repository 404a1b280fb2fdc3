// A scripted Dialogs for tests: records every box and answers from a script.
//
//   FakeDialogs dialogs;
//   dialogs.yes_no_answers = {false};        // the next AskYesNo says No
//   ... run the code under test ...
//   EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"..."}));
#pragma once

#include <deque>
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

  // Every box in the order shown.
  std::vector<Shown> shown;

  void MsgBox(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const platform::InputOptions& options = {}) override;

  // The texts of all boxes shown, in order.
  std::vector<std::string> Texts() const;
};

}  // namespace zelmar::testing
