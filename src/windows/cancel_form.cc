/*
 * A window whose visibility doubles as the job's cancel flag: the button and the title bar's close
 * box only hide it, and CancelRequested reads that hidden state. When shown, it sits above its
 * owner's native window if the owner is visible, and it takes the focus. IsOnScreen lets a caller
 * wait until the window system has really exposed it.
 */
#include "windows/cancel_form.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QWindow>

#include "platform/qt/window_placer.h"

namespace zelmar::windows {

Cancel_form::Cancel_form(QWidget* owner)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      owner_(owner),
      command_cancel_(new QPushButton("Отмена", this)),
      layout_(this, QSize(2070, 600)) {
  setObjectName("Cancel_form");
  setWindowTitle("Операция началась");
  // Closing this window must never end the program.
  setAttribute(Qt::WA_QuitOnClose, false);

  command_cancel_->setObjectName("Command_Cancel");
  // As the default button it is pressed by Enter while the window has the focus.
  command_cancel_->setDefault(true);
  layout_.Place(command_cancel_, {120, 120, 1815, 375});
  layout_.Apply();

  connect(command_cancel_, &QPushButton::clicked, this, &Cancel_form::Command_Cancel_Click);
  platform::WindowPlacer::Watch(this, platform::Placement::kOverOwner, owner_);
}

// The window is created hidden, so this also reads true before the first show.
bool Cancel_form::CancelRequested() const { return !isVisible(); }

bool Cancel_form::IsOnScreen() const {
  return isVisible() && windowHandle() != nullptr && windowHandle()->isExposed();
}

void Cancel_form::Command_Cancel_Click() { hide(); }

void Cancel_form::closeEvent(QCloseEvent* event) {
  hide();
  event->accept();
}

void Cancel_form::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (owner_ != nullptr && owner_->isVisible()) {
    // Kept above the window it belongs to; the placer centres it over it.
    if (owner_->windowHandle() != nullptr && windowHandle() != nullptr) {
      windowHandle()->setTransientParent(owner_->windowHandle());
    }
  }
  command_cancel_->setFocus();
}

}  // namespace zelmar::windows
