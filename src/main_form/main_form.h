// Main_form: the program's working window. It holds the request (source
// file, destination folder, kind of work, method, options), the indicators
// of a running job and the buttons that start a job or open the help, the
// chooser and the author's web pages.
//
// The window owns its controls, the one-second timer Timer_Process and the
// cancel window. What other parts of the program do for it (the run
// command, the timer's tick, the help and chooser windows, the unload) is
// reached through Hooks; an empty hook does nothing.
//
// Every control carries its name as objectName and its tab index in the
// dynamic property "TabIndex"; labels and Timer_Process carry their "Tag".
//
// Keyboard: Enter presses the focused button, and "Запуск" wherever the
// focus is on a control that has no use for Enter (a field, a check box, an
// option); F1 opens the help; the link label takes the focus with Tab. The
// buttons, check boxes, options and the two field labels carry mnemonics
// (Alt and an underlined letter of the caption, each letter once), which
// leave the captions' visible text as it is.
//
// Drag and drop: a local file dropped anywhere on the window becomes the
// source, a local folder the destination (OpenPath). A drop is taken as a
// copy, so the file manager never moves the dropped file, and only while
// the window takes input (no job, chooser, help or modal box open).
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main_form/indicator_view.h"
#include "main_form/web_addresses.h"
#include "platform/dialogs.h"
#include "platform/qt/twips_layout.h"
#include "platform/shell.h"
#include "windows/chooser_choice.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace zelmar::windows {
class Cancel_form;
}

namespace zelmar::main_form {

class ClickableLabel;

// The window's controls by their names, in the order the window defines
// them (Picture1's three controls right after it).
struct MainFormControls {
  QPushButton* Command_error;
  QCheckBox* Check_code_file_delete;
  QCheckBox* Check_code_file;
  QTimer* Timer_Process;
  QRadioButton* Method_combo;
  QCheckBox* Check_method_name;
  QPushButton* Command_help;
  QProgressBar* ProgressBar;
  QCheckBox* Check_site;
  QCheckBox* Check_rewrite;
  QPushButton* Command_run;
  QPushButton* Choose_file_dest;
  QPushButton* Choose_file_source;
  QRadioButton* Method_nopassword;
  QRadioButton* Method_password;
  QLineEdit* File_dest;
  QLineEdit* File_source;
  QProgressBar* ProgressBar_AES;
  QWidget* Picture1;
  QRadioButton* Type_coding;
  QRadioButton* Type_decoding;
  QLabel* Label_type;
  QLabel* Label_main_options;
  QLabel* Label_approximately;
  QLabel* Label_time;
  QLabel* Label_percents;
  QLabel* Label_percent;
  QLabel* Label_check;
  QLabel* Label_Indicators;
  ClickableLabel* Label_url_program;
  QLabel* Label_site;
  QLabel* Label_options;
  QLabel* Label_method;
  QLabel* Label_file_dest;
  QLabel* Label_file_source;
};

class Main_form : public QWidget {
  Q_OBJECT

 public:
  struct Hooks {
    // The body of Command_run_Click (the run command).
    std::function<void()> run;
    // The body of Timer_Process_Timer, once a second for the window's life.
    std::function<void()> timer_tick;
    // Makes the help window visible; Command_help_Click has disabled the
    // main window before. Without it the help button does nothing.
    std::function<void()> show_help;
    // Loads the chooser window in `chooser_mode` (0 source file, 1
    // destination folder), opens it with Choose_File and then sets its
    // caption to `caption`. Without it the "Выбрать" buttons only set the
    // chooser mode.
    std::function<void(std::int16_t chooser_mode, const std::string& caption)> choose_file;
    // Form_Unload: runs when the enabled window is being closed.
    std::function<void()> unload;
  };

  // Creates the window with its design-time values, hidden, and its cancel
  // window, loaded and hidden. `dialogs` reports errors of the reactions;
  // `shell` opens the web pages. Both must outlive the window. The web
  // addresses start empty until SetWebAddresses.
  Main_form(platform::Dialogs& dialogs, platform::Shell& shell, QWidget* parent = nullptr);
  ~Main_form() override;

  Hooks& hooks() { return hooks_; }
  const MainFormControls& controls() const { return controls_; }

  // Every control in definition order, Timer_Process included: the order in
  // which the window's settings are saved and restored.
  const std::vector<QObject*>& ControlsInOrder() const { return controls_in_order_; }

  // The cancel window: its visibility is the cancel request of a job.
  windows::Cancel_form& cancel_form() { return *cancel_form_; }

  // The program-wide addresses the link label and Command_error open.
  void SetWebAddresses(const WebAddresses& addresses) { web_ = addresses; }
  const WebAddresses& web_addresses() const { return web_; }

  // The chooser mode the last "Выбрать" button set (0 when none yet).
  std::int16_t chooser_mode() const { return chooser_mode_; }

  // The indicators as one value: ShowIndicators sets every field at once,
  // Indicators reads them back from the controls.
  void ShowIndicators(const IndicatorView& view);
  IndicatorView Indicators() const;

  // The pixel rectangle for a reference rectangle in twips at the window's
  // current scale (for the windows laid out from this one).
  const platform::TwipsLayout& layout() const { return layout_; }

  // The reactions. Options and check boxes run theirs when their value
  // changes, by a click or by the program; an option's reaction acts only
  // when it is selected, so calling it for an option that is not selected
  // does nothing.
  void Command_run_Click();
  void Command_help_Click();
  void Command_error_Click();
  void Label_URL_Click();
  void Choose_file_source_Click();
  void Choose_file_dest_Click();
  void Check_code_file_Click();
  void Method_nopassword_Click();
  void Method_password_Click();
  void Method_combo_Click();
  void Type_coding_Click();
  void Type_decoding_Click();
  void Timer_Process_Timer();

  // Enables the window, hides the cancel window and gives the window the
  // focus.
  void Enable_Main_Form();

  // Puts a local path given from outside (dropped on the window, or named
  // when the program starts) into the request as a choice in the chooser
  // would:
  // - an existing file becomes the source: File_source is set, and the kind
  //   of work follows it through the type options ("Раскодирование" for a
  //   ".zlm" file, "Кодирование" otherwise), whose reactions then keep it.
  //   Its folder becomes the destination when `file_folder_as_dest` is
  //   true or File_dest is empty.
  // - an existing folder becomes the destination, File_dest ending in "/".
  // Relative paths count from the current folder. Returns false, changing
  // nothing, when `path` names neither.
  bool OpenPath(const std::string& path, bool file_folder_as_dest);

  // True while the window takes the user's input: it is enabled, no job
  // has shown the cancel window and no modal box is open.
  bool TakesInput() const;

 protected:
  // A disabled window (a job, the chooser or the help is open) refuses to
  // close; otherwise the unload hook runs and the window closes.
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // The two fields would take a dropped file's address as text; a drag that
  // carries addresses is the window's instead.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void ConnectReactions();
  void SetTabOrder();
  void SetMnemonics();
  // Accepts a drag that carries a usable path as a copy; ignores it
  // otherwise. Returns the path (empty when ignored).
  QString AcceptDrag(QDropEvent* event);
  // Arranges the two bars for a method: which are shown, where the cipher
  // bar sits, and the caption above them.
  void ArrangeIndicators(bool swap_visible, bool cipher_visible, int cipher_top,
                         const char* caption);
  // Empties File_source when its extension's being "ZLM" equals `is_zlm`.
  void DropSourceIfZlm(bool is_zlm);
  void OpenAddress(const char* procedure, const std::string& url);
  void OpenChooser(const char* procedure, windows::ChooserMode mode);

  platform::Dialogs& dialogs_;
  platform::Shell& shell_;
  Hooks hooks_;
  WebAddresses web_;
  std::int16_t chooser_mode_ = 0;
  MainFormControls controls_{};
  std::vector<QObject*> controls_in_order_;
  QButtonGroup* method_group_ = nullptr;
  QButtonGroup* type_group_ = nullptr;
  platform::TwipsLayout layout_;
  std::unique_ptr<windows::Cancel_form> cancel_form_;
};

}  // namespace zelmar::main_form
