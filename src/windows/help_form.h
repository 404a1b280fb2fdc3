// Help_form: the help text in a read-only box, with "Печать справки".
//
// Loaded hidden; the owner shows it and is disabled meanwhile. Closing the
// window unloads it (a FormSlot<Help_form> creates it afresh next time) and
// enables the owner again. A focus timer brings the window to the front once,
// just after it loads, if it is on screen by then.
#pragma once

#include <functional>
#include <string>

#include "windows/printer_functions.h"
#include "windows/secondary_window.h"

class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace zelmar::windows {

class Help_form : public SecondaryWindow {
  Q_OBJECT

 public:
  // Loads the window, hidden, with the focus timer running. `print`'s
  // services must outlive the window. `enable_owner` enables the owner window
  // and gives it the focus; it is called when the window unloads while on
  // screen.
  Help_form(PrintServices print, std::function<void()> enable_owner);
  ~Help_form() override;

  // The help text as the box holds it, lines separated by "\n".
  std::string Text() const;

  // "Печать справки": prints the box's text, one printed line per line.
  void Command_print_help_Click();

 private:
  void Timer_correct_focus_Timer();

  PrintServices print_;
  QTimer* timer_correct_focus_ = nullptr;
  QPushButton* command_print_help_ = nullptr;
  QPlainTextEdit* textbox_help_ = nullptr;
};

}  // namespace zelmar::windows
