// The window program: `zelmar [PATH...]`, each path a file to work on or a
// destination folder (Program::OpenArguments).
#include <QApplication>

#include "app/program.h"
#include "app/system_services.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  zelmar::app::SystemServices services;
  zelmar::app::Program program(services.Services(),
                               QCoreApplication::applicationDirPath().toStdString());
  program.Show();
  program.OpenArguments(QCoreApplication::arguments().mid(1));
  // Ends when the main window has closed: the secondary windows are hidden
  // by then.
  return app.exec();
}
