// Modal message and input boxes as the logic sees them.
//
// All texts are UTF-8. Every box is modal and carries the application title
// kAppTitle as its caption and no icon. Implementations: the Qt windows
// (platform/qt), the console (cli) and the scripted test double
// (platform/testing).
#pragma once

#include <string>

namespace zelmar::platform {

inline constexpr char kAppTitle[] = "Шифратор Зельмара v.1.4 ZUREV";

// How an input box treats what is typed.
struct InputOptions {
  // The typed text is masked (with a way to show it).
  bool masked = false;
  // The text must be typed twice; a mismatch is refused inside the box and
  // the user types again. Implies nothing about `masked`.
  bool confirm = false;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A box with an OK button only. Returns when the user closed it.
  virtual void MsgBox(const std::string& text) = 0;

  // A box with Yes and No, Yes the default button. Returns true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;

  // A box with a prompt, a title and an empty field. Returns the typed text,
  // or empty text when the user cancels.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const InputOptions& options = {}) = 0;
};

}  // namespace zelmar::platform
