// Dialogs on Qt Widgets: message boxes and the input box.
//
// Every box is application-modal and parentless, so it stays usable while
// the main window is disabled during a job.
#pragma once

#include "platform/dialogs.h"

namespace zelmar::platform {

class QtDialogs : public Dialogs {
 public:
  // A QMessageBox without icon, caption kAppTitle, the text as plain text
  // (never read as markup), and the single button "OK".
  void MsgBox(const std::string& text) override;

  // The same box with the button `action` after "OK"; "OK" stays the
  // default and Esc's button.
  bool MsgBoxWithAction(const std::string& text, const std::string& action) override;

  // The same box with "Да" (default, also Enter) and "Нет" (also Esc and
  // the close box).
  bool AskYesNo(const std::string& text) override;

  // InputBoxDialog (input_box_dialog.h); "" when cancelled.
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const InputOptions& options = {}) override;
};

}  // namespace zelmar::platform
