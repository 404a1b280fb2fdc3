// A Dialogs double that records every message and answers Yes / nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace zelmar::windows {

class RecordingDialogs : public platform::Dialogs {
 public:
  void MsgBox(const std::string& text) override { messages.push_back(text); }
  bool AskYesNo(const std::string& text) override {
    messages.push_back(text);
    return true;
  }
  std::string InputBox(const std::string& prompt, const std::string&,
                       const platform::InputOptions&) override {
    messages.push_back(prompt);
    return "";
  }

  std::vector<std::string> messages;
};

}  // namespace zelmar::windows
