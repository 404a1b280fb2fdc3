// Main_form as the settings store sees it: its persisted controls by kind
// and name, and its position in twips; Settings(mode) saves or restores
// them in the settings file.
//
// Kinds: a QLineEdit is a "TextBox", a QCheckBox a "CheckBox", a
// QRadioButton an "OptionButton"; every other control gets a kind of its
// own that is not persisted. Controls are walked in ControlsInOrder().
//
// Setting a value is an ordinary assignment: a check box whose value
// changes, and an option that becomes selected, run their reactions through
// the window's own signals at that moment. An option set to "not selected"
// is left as it is: an option group always has one option selected, so the
// option is cleared by whichever option of its group the file selects
// (which comes before or after it in the walk); a consistent file ends with
// exactly its selection. A file that selects no option of a group leaves
// that group's current choice.
//
// The position is the window frame's top-left corner in twips: 1440 per
// inch at the screen's logical dpi (15 per pixel at 96 dpi).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "settings/window_settings.h"

class QObject;

namespace zelmar::main_form {

class Main_form;

class MainFormSettings : public settings::WindowModel, public settings::WindowPosition {
 public:
  // `settings_path` is the settings file. The window and the services are
  // not owned and must outlive this object.
  MainFormSettings(Main_form& form, platform::Dialogs& dialogs, platform::FileSystem& fs,
                   std::string settings_path);

  // Settings(mode, Main_form): settings::kRestore (0) restores, kSave (1)
  // saves, any other mode does nothing. Failures are reported under
  // "Settings" and never thrown. A restored position is kept only when the
  // whole window (its frame included) then lies on one screen; otherwise
  // the window is centred on the primary screen. Whenever the window is
  // shown, a part of it off its screen is moved back inside.
  void Settings(std::int16_t mode);

  const std::string& settings_path() const { return settings_path_; }

  // WindowModel.
  std::string Name() const override;
  std::vector<settings::ControlRef> Controls() const override;
  std::string GetText(const settings::ControlRef& control) const override;
  void SetText(const settings::ControlRef& control, const std::string& text) override;
  int GetValue(const settings::ControlRef& control) const override;
  void SetValue(const settings::ControlRef& control, int value) override;

  // WindowPosition.
  double LeftTwips() const override;
  double TopTwips() const override;
  void SetLeftTwips(double twips) override;
  void SetTopTwips(double twips) override;

 private:
  QObject* Find(const settings::ControlRef& control) const;
  double TwipsPerPixelX() const;
  double TwipsPerPixelY() const;

  Main_form& form_;
  platform::Dialogs& dialogs_;
  platform::FileSystem& fs_;
  std::string settings_path_;
};

}  // namespace zelmar::main_form
