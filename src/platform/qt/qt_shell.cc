#include "platform/qt/qt_shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace zelmar::platform {

void QtShell::OpenUrl(const std::string& url) {
  // The result tells only whether a handler was started; nobody acts on it.
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void QtShell::OpenFolder(const std::string& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace zelmar::platform
