/*
 * Each fake box records itself in `shown`, then runs `while_open`, then takes its answer from the
 * front of its own queue. The hook therefore already sees the box recorded, and answers are used
 * in call order for each kind of box. An empty queue falls back to a fixed answer instead of
 * failing.
 */
#include "platform/testing/fake_dialogs.h"

namespace zelmar::testing {

void FakeDialogs::MsgBox(const std::string& text) {
  shown.push_back({Kind::kMsgBox, text});
  if (while_open) while_open();
}

bool FakeDialogs::MsgBoxWithAction(const std::string& text, const std::string& action) {
  shown.push_back({Kind::kMsgBox, text});
  actions.push_back(action);
  if (while_open) while_open();
  // With action_answers {true}, the first call returns true and the second false.
  if (action_answers.empty()) return false;
  const bool answer = action_answers.front();
  action_answers.pop_front();
  return answer;
}

bool FakeDialogs::AskYesNo(const std::string& text) {
  shown.push_back({Kind::kYesNo, text});
  if (while_open) while_open();
  if (yes_no_answers.empty()) return default_yes_no;
  const bool answer = yes_no_answers.front();
  yes_no_answers.pop_front();
  return answer;
}

// The title and options are not recorded; only the prompt goes into `shown`.
std::string FakeDialogs::InputBox(const std::string& prompt, const std::string& /*title*/,
                                  const platform::InputOptions& /*options*/) {
  shown.push_back({Kind::kInput, prompt});
  if (while_open) while_open();
  if (input_answers.empty()) return "";
  std::string answer = input_answers.front();
  input_answers.pop_front();
  return answer;
}

// Keeps only the text of each box, dropping its kind.
std::vector<std::string> FakeDialogs::Texts() const {
  std::vector<std::string> texts;
  for (const Shown& box : shown) texts.push_back(box.text);
  return texts;
}

}  // namespace zelmar::testing
