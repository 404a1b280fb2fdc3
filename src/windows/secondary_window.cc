#include "windows/secondary_window.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QShortcut>

#include "platform/error_trap.h"
#include "platform/qt/window_placer.h"

namespace zelmar::windows {

SecondaryWindow::SecondaryWindow(std::function<void()> enable_owner, platform::Dialogs& dialogs)
    : enable_owner_(std::move(enable_owner)), dialogs_(dialogs) {
  platform::WindowPlacer::Watch(this);
  // Escape closes the window as its close box does; a control that uses the
  // key itself (an open drop-down list) gets it first.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void SecondaryWindow::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Form_Unload();
  hide();
  emit unloaded();
}

void SecondaryWindow::closeEvent(QCloseEvent* event) {
  Unload();
  event->accept();
}

void SecondaryWindow::Form_Unload() {
  platform::ErrorTrap trap(dialogs_, "Form_Unload");
  trap.Run([&] {
    trap.step = 1;
    if (isVisible() && enable_owner_) enable_owner_();
  });
}

}  // namespace zelmar::windows
