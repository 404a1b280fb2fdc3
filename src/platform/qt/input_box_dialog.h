// The input box: a prompt, one text field (two with confirmation), OK and
// "Отмена".
//
// Child object names, for tests and accessibility: "Label_prompt",
// "Text_input", "Text_confirm" (confirmation only), "Check_show" (masked
// only), "Label_mismatch" (confirmation only, hidden until a mismatch),
// "Label_hint" (with a hint only: under the first field, empty while the
// hint is) and the dialog buttons "Command_OK" and "Command_Cancel".
//
// A box with a hint grows when its wrapped texts need more height than it
// has (Qt does not redo the height of a wrapping top-level window by
// itself).
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "platform/dialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zelmar::platform {

class InputBoxDialog : public QDialog {
  Q_OBJECT

 public:
  // An empty `title` shows the application title instead. The field starts
  // empty.
  InputBoxDialog(const std::string& prompt, const std::string& title, const InputOptions& options,
                 QWidget* parent = nullptr);

  // The accepted text (UTF-8). Meaningful after the dialog was accepted.
  std::string Text() const;

  // The message shown when the two fields differ.
  static const char kMismatchText[];

 public slots:
  // With confirmation, refuses two different texts: both fields are cleared,
  // the mismatch message is shown and the box stays open.
  void accept() override;

 private:
  void SetMasked(bool masked);
  // The hint line for the first field's current text.
  void ShowHint();
  // Grows the visible box to the height its texts need at its width.
  void FitHeight();

  QLineEdit* text_ = nullptr;
  QLineEdit* confirm_ = nullptr;
  QLabel* mismatch_ = nullptr;
  QLabel* hint_ = nullptr;
  std::function<std::string(const std::string&)> hint_of_;
};

}  // namespace zelmar::platform
