// The window program. It takes no command-line arguments of its own.
#include <QApplication>

#include "app/program.h"
#include "app/system_services.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  zelmar::app::SystemServices services;
  zelmar::app::Program program(services.Services(),
                               QCoreApplication::applicationDirPath().toStdString());
  program.Show();
  // Ends when the main window has closed: the secondary windows are hidden
  // by then.
  return app.exec();
}
