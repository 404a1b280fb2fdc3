// Help_form: the help text in a read-only box, with "Печать справки".
//
// Loaded hidden; the owner shows it and is disabled meanwhile. Closing the
// window unloads it (a FormSlot<Help_form> creates it afresh next time) and
// enables the owner again. A focus timer brings the window to the front once,
// just after it loads, if it is on screen by then.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "windows/printer_functions.h"

class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace zelmar::windows {

class Help_form : public QWidget {
  Q_OBJECT

 public:
  // Loads the window, hidden, with the focus timer running. `print`'s
  // services must outlive the window. `enable_owner` enables the owner window
  // and gives it the focus; it is called when the window unloads while on
  // screen. The window has no parent, so that disabling the owner leaves it
  // usable.
  Help_form(PrintServices print, std::function<void()> enable_owner);
  ~Help_form() override;

  // The help text as the box holds it, lines separated by "\n".
  std::string Text() const;

  // "Печать справки": prints the box's text, one printed line per line.
  void Command_print_help_Click();

  // Unloads the window: runs Form_Unload, hides the window and emits
  // unloaded(). Runs once; later calls do nothing.
  void Unload();

 signals:
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Timer_correct_focus_Timer();
  void Form_Unload();

  PrintServices print_;
  std::function<void()> enable_owner_;
  QTimer* timer_correct_focus_ = nullptr;
  QPushButton* command_print_help_ = nullptr;
  QPlainTextEdit* textbox_help_ = nullptr;
  bool unloaded_ = false;
};

}  // namespace zelmar::windows
