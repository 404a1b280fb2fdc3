// The window program: `zelmar [PATH...]`, each path a file to work on or a
// destination folder (Program::OpenArguments).
#include <QApplication>

#include "app/program.h"
#include "app/shutdown_on_signal.h"
#include "app/system_services.h"
#include "app/toolkit_translations.h"
#include "platform/qt/readable_indicator_style.h"
#include "platform/termination_signals.h"

int main(int argc, char* argv[]) {
  // From here on SIGINT, SIGTERM and SIGHUP only record a request; the
  // event loop answers it once the program is up (ShutdownOnSignal).
  zelmar::platform::TerminationSignals::Install();
  QApplication app(argc, argv);
  // Without the file the toolkit's own texts stay in English; nothing else
  // depends on it.
  zelmar::app::LoadToolkitTranslations(app);
  zelmar::platform::UseReadableIndicators(app);
  zelmar::app::SystemServices services;
  // Before the program, so that a signal during the start-up closes its
  // boxes too.
  zelmar::app::ShutdownOnSignal shutdown;
  zelmar::app::Program program(services.Services(),
                               QCoreApplication::applicationDirPath().toStdString());
  shutdown.Watch(program);
  if (!shutdown.closed()) {
    program.Show();
    program.OpenArguments(QCoreApplication::arguments().mid(1));
  }
  // A signal during the start closed the window before there was an event
  // loop to end.
  if (shutdown.closed()) return 0;
  // Ends when the main window has closed (by the user, or by a termination
  // signal): the secondary windows are hidden by then.
  return app.exec();
}
