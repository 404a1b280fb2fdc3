// The run command: the reaction to "Запуск" (Command_run_Click). It checks
// the request in the window, asks for the password, refuses decoding while
// recent failures are counted, shows the cancel window, calls Process,
// verifies an encoded result by decoding it again, reports the time and the
// speed, resets the indicators, enables the window again and saves the
// window's settings.
//
// The command works on the real Main_form widgets and reaches everything
// else through the platform services, so tests drive it with the test
// doubles. It is the only place where a job starts.
//
// What it promises beyond the checks and messages:
// - The write probe creates and deletes a file under a fresh unique name
//   ("test.<random>.tmp"); no existing file of the destination is touched.
// - Passwords are asked masked, and twice when encoding; they are kept as
//   Windows-1251 bytes in ProcessingState::last_password, and a password
//   with a character outside that code page is refused before any work.
// - Before the first piece of the work the cancel window is on the screen:
//   the command lets the window system run until the window is exposed
//   (at most kCancelOnScreenBound, so a missing window manager cannot stall
//   the run) and repaints the main window the closed password box
//   uncovered.
// - The password box for encoding shows the password's strength as it is
//   typed (engine/password_strength.h); it warns, it never refuses.
// - The success report offers "Открыть папку", which opens the folder of
//   the delivered file in the desktop's file manager.
// - The verification (engine/verification.h) decodes into a private folder
//   made for it under the environment's temporary folder (TEMP, else
//   TMPDIR, else /tmp), compares the decoded bytes with the source, and
//   removes the folder with the decoded copy whatever the outcome; the
//   command shows the checksum error for a copy that differs and deletes
//   the result on any failure when asked to.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/indicator_state.h"
#include "engine/processing_state.h"
#include "platform/platform.h"
#include "platform/shell.h"

namespace zelmar::main_form {

class Main_form;

// The success report: the delivered file, the elapsed time and the average
// speed in kilobytes per second, size / seconds / 1024 rounded to the
// nearest whole number (halves to even). A run that ended before the
// timer's first tick (0 seconds) is counted as one second: the time shows
// "0:00:00" and the speed is that of one second, a lower bound of the true
// speed, instead of a division by zero.
std::string ReportText(const std::string& result, std::int16_t seconds, std::int64_t size);

// The destination as the run uses it and writes it back: with "/" appended
// and then, three times over, every "//" replaced by "/"; empty text stays
// empty.
std::string NormalizedDestination(const std::string& file_dest);

// The longest the run waits for the cancel window to reach the screen.
inline constexpr std::chrono::milliseconds kCancelOnScreenBound{1000};

// The report's button that opens the folder of the delivered file.
inline constexpr char kOpenFolderCaption[] = "Открыть папку";

class RunCommand {
 public:
  // `platform.cancel` must be the window's cancel window, the one the
  // command shows and the user hides. `shell` opens the result's folder.
  // `save_settings` saves the window's settings (run after every run that
  // reached Process). None of the references is owned; all must outlive
  // the command.
  RunCommand(Main_form& form, platform::Platform& platform, platform::Shell& shell,
             engine::ProcessingState& state, engine::IndicatorState& indicators,
             std::function<void()> save_settings);

  // Command_run_Click. Does nothing while the window is disabled (a job,
  // the chooser or the help is open), so runs never overlap. Every failed
  // check ends with one message (none for an empty password) and the window
  // enabled again; a run-time error of the command itself is reported, a
  // permission error as "Ошибка. Путь сохранения недоступен для записи.".
  void Command_run_Click();

 private:
  struct Request;
  enum class Outcome { kStop, kGo };

  // Steps up to the password and the repeated-failure guard; kStop when the
  // run ends there (the message shown, the window enabled again).
  Outcome Prepare(Request& request, int& step);
  // Stops with `message` (none when empty): the message box, then
  // Enable_Main_Form.
  Outcome Stop(const char* message);
  // Asks for the password of Method 2 and 3 and keeps it in last_password
  // as Windows-1251 bytes; kStop when nothing was typed or the text cannot
  // be converted.
  Outcome AskPassword(bool encoding);
  // The verifying decode of `result`; true when it decoded to the source's
  // bytes. The decoded copy never outlives the call.
  bool Verify(const Request& request, const std::string& result);
  // Shows the cancel window and waits until it is on the screen.
  void ShowCancelWindow();
  // The success report; opens the result's folder when asked to.
  void Report(const std::string& result, std::int64_t size);
  // The reset after the main call: indicators, cancel window, window
  // enabled and focused, settings saved.
  void FinalReset();

  Main_form& form_;
  platform::Platform& platform_;
  platform::Shell& shell_;
  engine::ProcessingState& state_;
  engine::IndicatorState& indicators_;
  std::function<void()> save_settings_;
};

}  // namespace zelmar::main_form
