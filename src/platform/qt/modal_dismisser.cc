#include "platform/qt/modal_dismisser.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace zelmar::platform {

void ModalDismisser::Engage() {
  if (engaged_) return;
  engaged_ = true;
  qApp->installEventFilter(this);
  // Closed from the innermost out: each nested modal loop ends as the call
  // stack unwinds to it.
  while (QWidget* modal = QApplication::activeModalWidget()) {
    Dismiss(*modal);
    if (QApplication::activeModalWidget() == modal) break;  // refused to close
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && IsModalWindow(*window)) Dismiss(*window);
  }
}

bool ModalDismisser::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow() && IsModalWindow(*widget)) {
      // A dialog's own loop starts only after it is shown: closing it now
      // would leave that loop running with nothing to end it.
      QPointer<QWidget> guard(widget);
      QMetaObject::invokeMethod(
          widget,
          [guard] {
            if (guard != nullptr && guard->isVisible()) Dismiss(*guard);
          },
          Qt::QueuedConnection);
    }
  }
  return QObject::eventFilter(watched, event);
}

bool ModalDismisser::IsModalWindow(const QWidget& widget) {
  return widget.windowModality() != Qt::NonModal;
}

void ModalDismisser::Dismiss(QWidget& widget) {
  if (auto* dialog = qobject_cast<QDialog*>(&widget)) {
    dialog->reject();
  } else {
    widget.close();
  }
}

}  // namespace zelmar::platform
