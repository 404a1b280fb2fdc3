// Paths given to Main_form from outside: dropped on the window or named on
// the command line.
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QUrl>

#include "main_form/main_form.h"
#include "util/file_functions.h"
#include "windows/cancel_form.h"

namespace zelmar::main_form {
namespace {

// A folder as File_dest holds it: ending in one "/", as the chooser writes it.
QString AsDestination(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool Exists(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() || info.isDir();
}

// The first URL of a drag that names an existing local file or folder;
// empty when none does. Remote URLs are passed over.
QString FirstUsablePath(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const QString path = url.toLocalFile();
    if (Exists(path)) return path;
  }
  return {};
}

bool IsDragEvent(QEvent::Type type) {
  return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

}  // namespace

bool Main_form::OpenPath(const std::string& path, bool file_folder_as_dest) {
  const QFileInfo info(QString::fromStdString(path));
  if (info.isDir()) {
    controls_.File_dest->setText(AsDestination(QDir::cleanPath(info.absoluteFilePath())));
    return true;
  }
  if (!info.isFile()) return false;
  const QString source = QDir::cleanPath(info.absoluteFilePath());
  controls_.File_source->setText(source);
  // With the source in place, selecting the matching kind of work runs its
  // reaction, which finds the source consistent and keeps it.
  const bool encoded = util::HasZlmExtension(source.toStdString());
  (encoded ? controls_.Type_decoding : controls_.Type_coding)->setChecked(true);
  if (file_folder_as_dest || controls_.File_dest->text().isEmpty()) {
    controls_.File_dest->setText(AsDestination(info.absolutePath()));
  }
  return true;
}

bool Main_form::TakesInput() const {
  return isEnabled() && !cancel_form_->isVisible() && QApplication::activeModalWidget() == nullptr;
}

QString Main_form::AcceptDrag(QDropEvent* event) {
  QString path;
  if (TakesInput()) path = FirstUsablePath(event->mimeData());
  // A copy or a link leaves the dropped file where it is; a drag that offers
  // neither (a move only) is refused.
  const Qt::DropActions offered = event->possibleActions();
  const Qt::DropAction action = offered.testFlag(Qt::CopyAction)   ? Qt::CopyAction
                                : offered.testFlag(Qt::LinkAction) ? Qt::LinkAction
                                                                   : Qt::IgnoreAction;
  if (path.isEmpty() || action == Qt::IgnoreAction) {
    event->ignore();
    return {};
  }
  event->setDropAction(action);
  event->accept();
  return path;
}

void Main_form::dragEnterEvent(QDragEnterEvent* event) { AcceptDrag(event); }

void Main_form::dragMoveEvent(QDragMoveEvent* event) { AcceptDrag(event); }

void Main_form::dropEvent(QDropEvent* event) {
  const QString path = AcceptDrag(event);
  if (path.isEmpty()) return;
  OpenPath(path.toStdString(), false);
  // The user's next step is here ("Запуск", or Enter).
  activateWindow();
}

bool Main_form::eventFilter(QObject* watched, QEvent* event) {
  const bool field = watched == controls_.File_source || watched == controls_.File_dest;
  if (field && IsDragEvent(event->type())) {
    // Plain text still drops into the field; addresses are the window's,
    // which takes a usable local path and refuses the rest.
    auto* drag = static_cast<QDropEvent*>(event);
    if (drag->mimeData() != nullptr && drag->mimeData()->hasUrls()) {
      if (event->type() == QEvent::Drop) {
        dropEvent(drag);
      } else {
        AcceptDrag(drag);
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zelmar::main_form
