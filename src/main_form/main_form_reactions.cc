// The reactions of Main_form's controls and Enable_Main_Form. Each runs
// under the error trap and reports under its own name.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include "main_form/clickable_label.h"
#include "main_form/main_form.h"
#include "platform/error_trap.h"
#include "util/file_functions.h"
#include "windows/cancel_form.h"
#include "windows/chooser_choice.h"

namespace zelmar::main_form {
namespace {

// Caption of the indicator label when only one progress bar is shown.
constexpr char kOneIndicator[] = "Индикатор работы";
// Caption of the indicator label for the combined method, where both bars are shown.
constexpr char kTwoIndicators[] = "Индикаторы работы";
// Top given to ProgressBar_AES when it is the only bar shown (password method).
constexpr int kUpperBarTop = 3360;
// Top of ProgressBar_AES when ProgressBar is shown as well (combined method, and the no-password
// case where ProgressBar_AES is hidden).
constexpr int kLowerBarTop = 3960;

}  // namespace

// Without a hook the button does nothing; MainWindow sets it to the run command.
void Main_form::Command_run_Click() {
  if (hooks_.run) hooks_.run();
}

void Main_form::Timer_Process_Timer() {
  if (hooks_.timer_tick) hooks_.timer_tick();
}

// trap.step is set before each action, so the trap always holds the number of the last action
// begun.
void Main_form::Command_help_Click() {
  platform::ErrorTrap trap(dialogs_, "Command_help_Click");
  trap.Run([&] {
    // Without a help window there is nothing that would enable the main
    // window again, so it is not disabled either.
    if (!hooks_.show_help) return;
    trap.step = 1;
    // The window stays disabled until Enable_Main_Form runs again.
    setEnabled(false);
    trap.step = 2;
    hooks_.show_help();
  });
}

// Both links go through OpenAddress with their own procedure name, so an error is reported under
// the control that was clicked.
void Main_form::Command_error_Click() { OpenAddress("Command_error_Click", web_.URL_Feedback); }

void Main_form::Label_URL_Click() { OpenAddress("Label_URL_Click", web_.URL_Program); }

void Main_form::OpenAddress(const char* procedure, const std::string& url) {
  platform::ErrorTrap trap(dialogs_, procedure);
  trap.Run([&] {
    trap.step = 1;
    shell_.OpenUrl(url);
  });
}

void Main_form::Choose_file_source_Click() {
  OpenChooser("Choose_file_source_Click", windows::ChooserMode::kSourceFile);
}

void Main_form::Choose_file_dest_Click() {
  OpenChooser("Choose_file_dest_Click", windows::ChooserMode::kDestFolder);
}

// The mode is stored in chooser_mode_ before the hook runs, and it is kept even when no chooser
// hook is set.
void Main_form::OpenChooser(const char* procedure, windows::ChooserMode mode) {
  platform::ErrorTrap trap(dialogs_, procedure);
  trap.Run([&] {
    trap.step = 1;
    chooser_mode_ = static_cast<std::int16_t>(mode);
    trap.step = 2;
    if (hooks_.choose_file) hooks_.choose_file(chooser_mode_, windows::ChooserCaption(mode));
  });
}

// Deleting a failed copy only makes sense when the copy is checked, so unchecking also clears the
// delete option and a hidden checked state cannot carry over into a run.
void Main_form::Check_code_file_Click() {
  platform::ErrorTrap trap(dialogs_, "Check_code_file_Click");
  trap.Run([&] {
    trap.step = 1;
    if (controls_.Check_code_file->isChecked()) {
      controls_.Check_code_file_delete->setEnabled(true);
    } else {
      controls_.Check_code_file_delete->setEnabled(false);
      controls_.Check_code_file_delete->setChecked(false);
    }
  });
}

// Shows or hides each bar, sets the caption and moves ProgressBar_AES; ProgressBar itself is never
// moved.
void Main_form::ArrangeIndicators(bool swap_visible, bool cipher_visible, int cipher_top,
                                  const char* caption) {
  controls_.ProgressBar_AES->setVisible(cipher_visible);
  controls_.ProgressBar->setVisible(swap_visible);
  controls_.Label_Indicators->setText(caption);
  layout_.SetTop(controls_.ProgressBar_AES, cipher_top);
}

// A radio group's reaction also fires for the option losing its selection; the early return lets
// only the newly selected option rearrange the bars.
void Main_form::Method_nopassword_Click() {
  if (!controls_.Method_nopassword->isChecked()) return;
  platform::ErrorTrap trap(dialogs_, "Method_nopassword_Click");
  trap.Run([&] { ArrangeIndicators(true, false, kLowerBarTop, kOneIndicator); });
}

void Main_form::Method_password_Click() {
  if (!controls_.Method_password->isChecked()) return;
  platform::ErrorTrap trap(dialogs_, "Method_password_Click");
  trap.Run([&] { ArrangeIndicators(false, true, kUpperBarTop, kOneIndicator); });
}

void Main_form::Method_combo_Click() {
  if (!controls_.Method_combo->isChecked()) return;
  platform::ErrorTrap trap(dialogs_, "Method_combo_Click");
  trap.Run([&] { ArrangeIndicators(true, true, kLowerBarTop, kTwoIndicators); });
}

// Clears the source when its .ZLM-ness equals is_zlm. For example, with source "a.txt" and
// decoding selected, HasZlmExtension gives false, equal to false, so the field is emptied.
// OpenPath sets the source before checking the matching type, so the source it sets is kept.
void Main_form::DropSourceIfZlm(bool is_zlm) {
  const bool source_is_zlm = util::HasZlmExtension(controls_.File_source->text().toStdString());
  if (source_is_zlm == is_zlm) controls_.File_source->setText("");
}

void Main_form::Type_coding_Click() {
  if (!controls_.Type_coding->isChecked()) return;
  platform::ErrorTrap trap(dialogs_, "Type_coding_Click");
  trap.Run([&] { DropSourceIfZlm(true); });
}

void Main_form::Type_decoding_Click() {
  if (!controls_.Type_decoding->isChecked()) return;
  platform::ErrorTrap trap(dialogs_, "Type_decoding_Click");
  trap.Run([&] { DropSourceIfZlm(false); });
}

// Enable, hide the cancel window, then raise and activate, so the window takes input again before
// it is brought forward. The source field gets the focus only when no widget already holds it.
void Main_form::Enable_Main_Form() {
  platform::ErrorTrap trap(dialogs_, "Enable_Main_Form");
  trap.Run([&] {
    trap.step = 1;
    setEnabled(true);
    trap.step = 2;
    cancel_form_->hide();
    trap.step = 3;
    raise();
    activateWindow();
    if (focusWidget() == nullptr) controls_.File_source->setFocus();
  });
}

}  // namespace zelmar::main_form
