/*
 * Walks a window's controls to copy them to or from the settings file through ReadIni and
 * WriteIni, converting between stored text and each control kind's value. On restore a failing
 * conversion throws inside the ErrorTrap and ends the walk, leaving the controls already set as
 * they are; trap.step records how far the walk got. On save every persisted control is written,
 * then the main window's position as a single-precision number.
 */
#include "settings/window_settings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/error_trap.h"
#include "platform/run_error.h"
#include "settings/ini_functions.h"
#include "util/ascii.h"

namespace zelmar::settings {
namespace {

constexpr char kProgramSection[] = "Program_Settings";
constexpr char kFormLeft[] = "Form_Left";
constexpr char kFormTop[] = "Form_Top";

[[noreturn]] void TypeMismatch() { throw platform::RunError(platform::ErrorNumber::kTypeMismatch); }

using util::EqualsIgnoringAsciiCase;
using util::TrimAscii;

double ParseNumber(const std::string& text) {
  std::string_view t = TrimAscii(text);
  double value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // " 12.5 " gives 12.5, while "12px", "+5", "" and infinities are type mismatches; a key missing
  // from the file reads as "" and so fails here.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) {
    TypeMismatch();
  }
  return value;
}

int ParseInteger(const std::string& text) {
  double value = ParseNumber(text);
  // The range is checked before the cast because converting an out-of-range double to int is
  // undefined.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw platform::RunError(platform::ErrorNumber::kOverflow);
  }
  // nearbyint rounds in the current rounding mode, by default to the even neighbour: 2.5 gives 2,
  // 3.5 gives 4.
  return static_cast<int>(std::nearbyint(value));
}

// The position is stored as the text of a single-precision number: whole
// numbers without a decimal part.
std::string FormatSingle(double value) {
  float single = static_cast<float>(value);
  char buffer[32];
  // to_chars writes the shortest text that reads back as the same float: 1440 gives "1440", 0.1
  // gives "0.1".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, single);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool IsTextKind(const std::string& kind) { return kind == kTextBox || kind == kComboBox; }
bool IsValueKind(const std::string& kind) {
  return kind == kOptionButton || kind == kCheckBox || kind == kSlider;
}

void SetFromText(WindowModel& window, const ControlRef& control, const std::string& text) {
  if (control.type_name == kOptionButton) {
    // Both -1 and 1 select the option button.
    window.SetValue(control, ParseBoolean(text) ? 1 : 0);
  } else if (control.type_name == kCheckBox) {
    int value = ParseInteger(text);
    // A check box takes only 0, 1 or 2; 3 is an invalid call.
    if (value < 0 || value > 2) throw platform::RunError(platform::ErrorNumber::kInvalidCall);
    window.SetValue(control, value);
  } else {
    // A slider takes any int; its range is left to the window.
    window.SetValue(control, ParseInteger(text));
  }
}

std::string ValueText(const WindowModel& window, const ControlRef& control) {
  int value = window.GetValue(control);
  if (control.type_name == kOptionButton) return value ? kTrueText : kFalseText;
  return std::to_string(value);
}

}  // namespace

bool ParseBoolean(const std::string& text) {
  std::string_view t = TrimAscii(text);
  if (EqualsIgnoringAsciiCase(t, "true") || t == "Истина" || t == "-1" || t == "1") return true;
  if (EqualsIgnoringAsciiCase(t, "false") || t == "Ложь" || t == "0") return false;
  TypeMismatch();
}

void Settings(platform::Dialogs& dialogs, platform::FileSystem& fs,
              const std::string& settings_path, std::int16_t mode, WindowModel& window,
              WindowPosition& main_position, const std::string& main_window_name) {
  platform::ErrorTrap trap(dialogs, "Settings");
  trap.Run([&] {
    trap.step = 1;
    const std::string section = window.Name();
    if (mode == kRestore) {
      trap.step = 2;
      // Without the file, nothing is restored and no error is reported.
      if (!fs.FileExists(settings_path)) return;
      for (const ControlRef& control : window.Controls()) {
        trap.step = 3;
        // Other kinds are skipped before any read.
        if (!IsTextKind(control.type_name) && !IsValueKind(control.type_name)) continue;
        // Window "Main" with control "txtName" reads key "Main_txtName" in section "Main".
        std::string text = ReadIni(dialogs, settings_path, section, section + "_" + control.name);
        trap.step = 4;
        if (IsTextKind(control.type_name)) {
          // A text control takes "" for a missing key without error.
          window.SetText(control, text);
        } else {
          SetFromText(window, control, text);
        }
      }
      // Position keys that are missing read as "" and throw in ParseNumber, ending the restore.
      if (section == main_window_name) {
        trap.step = 5;
        main_position.SetLeftTwips(
            ParseNumber(ReadIni(dialogs, settings_path, kProgramSection, kFormLeft)));
        trap.step = 6;
        main_position.SetTopTwips(
            ParseNumber(ReadIni(dialogs, settings_path, kProgramSection, kFormTop)));
      }
    } else if (mode == kSave) {
      for (const ControlRef& control : window.Controls()) {
        trap.step = 7;
        std::string text;
        if (IsTextKind(control.type_name)) {
          text = window.GetText(control);
        } else if (IsValueKind(control.type_name)) {
          text = ValueText(window, control);
        } else {
          continue;
        }
        // Each WriteIni reads and replaces the whole file, so every control costs one file
        // replacement.
        WriteIni(dialogs, settings_path, section, section + "_" + control.name, text);
      }
      trap.step = 8;
      WriteIni(dialogs, settings_path, kProgramSection, kFormLeft,
               FormatSingle(main_position.LeftTwips()));
      trap.step = 9;
      WriteIni(dialogs, settings_path, kProgramSection, kFormTop,
               FormatSingle(main_position.TopTwips()));
    }
  });
}

}  // namespace zelmar::settings
