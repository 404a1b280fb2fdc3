// The window program: creates the main window and runs the event loop.
#include <QApplication>

#include "main_form/clickable_label.h"
#include "main_form/main_form.h"
#include "main_form/web_addresses.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_shell.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  zelmar::platform::QtDialogs dialogs;
  zelmar::platform::QtShell shell;

  zelmar::main_form::Main_form form(dialogs, shell);
  form.SetWebAddresses(zelmar::main_form::ProgramWebAddresses());
  form.controls().Label_url_program->setText(
      QString::fromStdString(form.web_addresses().URL_Program));
  // The design-time arrangement shows one bar; the selected method decides.
  form.Method_combo_Click();
  form.show();
  return app.exec();
}
