// Modal message and input boxes as the logic sees them.
//
// All texts are UTF-8. Every box is modal and carries the application title
// kAppTitle as its caption and no icon. Implementations: the Qt windows
// (platform/qt), the console (cli) and the scripted test double
// (platform/testing).
#pragma once

#include <functional>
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
  // When set, a line under the field shows hint(typed text) and follows
  // every change of the text; an empty result shows no text. It informs
  // only: the box accepts whatever the hint says. Initialised, so that
  // designated initialisers may leave it out.
  std::function<std::string(const std::string& typed)> hint{};
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A box with an OK button only. Returns when the user closed it.
  virtual void MsgBox(const std::string& text) = 0;

  // The same box with one more button captioned `action` beside OK. Returns
  // true when that button closed the box, false for OK, Esc or the close
  // box. A box without buttons of choice (the console) returns false.
  virtual bool MsgBoxWithAction(const std::string& text, const std::string& action) = 0;

  // A box with Yes and No, Yes the default button. Returns true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;

  // A box with a prompt, a title and an empty field. Returns the typed text,
  // or empty text when the user cancels.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const InputOptions& options = {}) = 0;
};

}  // namespace zelmar::platform
