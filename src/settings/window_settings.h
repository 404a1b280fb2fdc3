// Settings: saves a window's input controls and the main window's position
// into the settings file, and restores them.
//
// The walk is generic over windows: a window presents itself through
// WindowModel (the Qt windows adapt their widgets to it), and the controls
// are persisted by kind under the section named after the window with keys
// "<window>_<control>". The main window's left and top, in twips, go under
// "Program_Settings" / "Form_Left", "Form_Top".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/file_system.h"

namespace zelmar::settings {

// The control kinds that are persisted; every other kind is skipped.
inline constexpr char kTextBox[] = "TextBox";
inline constexpr char kComboBox[] = "ComboBox";
inline constexpr char kOptionButton[] = "OptionButton";
inline constexpr char kCheckBox[] = "CheckBox";
inline constexpr char kSlider[] = "Slider";

// The texts written for the two states of an option button. Restore also
// accepts other spellings of a boolean (see ParseBoolean).
inline constexpr char kTrueText[] = "True";
inline constexpr char kFalseText[] = "False";

struct ControlRef {
  std::string type_name;  // one of the kinds above, or any other kind
  std::string name;       // the control's name, unique in its window
};

// What Settings needs of a window. Text controls are read and written as
// text; option buttons, check boxes and sliders by an integer value (an
// option button: 1 selected, 0 not; a check box: 0, 1 or 2 greyed).
// Setting a value behaves as an ordinary assignment: a check box whose
// value changes and an option button that becomes selected run their click
// reactions at that moment.
class WindowModel {
 public:
  virtual ~WindowModel() = default;
  virtual std::string Name() const = 0;
  // Every control in collection order: the order of definition, a
  // container's children right after the container.
  virtual std::vector<ControlRef> Controls() const = 0;
  virtual std::string GetText(const ControlRef& control) const = 0;
  virtual void SetText(const ControlRef& control, const std::string& text) = 0;
  virtual int GetValue(const ControlRef& control) const = 0;
  virtual void SetValue(const ControlRef& control, int value) = 0;
};

// The main window's position in twips.
class WindowPosition {
 public:
  virtual ~WindowPosition() = default;
  virtual double LeftTwips() const = 0;
  virtual double TopTwips() const = 0;
  virtual void SetLeftTwips(double twips) = 0;
  virtual void SetTopTwips(double twips) = 0;
};

inline constexpr std::int16_t kRestore = 0;
inline constexpr std::int16_t kSave = 1;

// mode kRestore: when settings_path is an existing file, sets every
// persisted control of `window` from it in collection order and then, when
// `window` is the main window (its name equals main_window_name), the
// position. A stored text that does not convert to the control's value (a
// missing key of a check box, "maybe" for an option button, a position that
// is not a number) stops the restore there with the error report named
// "Settings"; what was restored before stays.
// mode kSave: writes every persisted control of `window`, then the position.
// Writes are not checked. Any other mode does nothing.
void Settings(platform::Dialogs& dialogs, platform::FileSystem& fs,
              const std::string& settings_path, std::int16_t mode, WindowModel& window,
              WindowPosition& main_position, const std::string& main_window_name);

// "True"/"False" in any letter case, the Russian words the Windows version
// of the program may have written ("Истина"/"Ложь"), and the integers -1, 1
// and 0. Throws RunError 13 for anything else.
bool ParseBoolean(const std::string& text);

}  // namespace zelmar::settings
