// The window program: creates the main window with its state and runs the
// event loop.
#include <QApplication>

#include "main_form/clickable_label.h"
#include "main_form/main_window.h"
#include "main_form/web_addresses.h"
#include "platform/posix_environment.h"
#include "platform/posix_file_system.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_shell.h"
#include "settings/settings_path.h"
#include "settings/window_settings.h"

int main(int argc, char* argv[]) {
  using namespace zelmar;
  QApplication app(argc, argv);
  platform::QtDialogs dialogs;
  platform::QtShell shell;
  platform::QtEventPump pump;
  platform::PosixFileSystem fs;
  platform::PosixEnvironment env;
  platform::ClockRandom random;

  main_form::MainWindow window(
      {dialogs, shell, pump, fs, env, random},
      settings::SettingsFilePath(QCoreApplication::applicationDirPath().toStdString(), env));
  main_form::Main_form& form = window.form();
  form.SetWebAddresses(main_form::ProgramWebAddresses());
  form.controls().Label_url_program->setText(
      QString::fromStdString(form.web_addresses().URL_Program));

  // Form_Load: the saved choices, then the arrangement of the indicators,
  // which the design-time values leave for one bar only.
  window.Settings(settings::kRestore);
  form.Method_combo_Click();
  // Form_Unload.
  form.hooks().unload = [&window] { window.Settings(settings::kSave); };
  form.show();
  return app.exec();
}
