#include "app/shutdown_on_signal.h"

#include <QApplication>
#include <chrono>

#include "windows/cancel_form.h"

namespace zelmar::app {
namespace {

// How often the window tries to close while a cancelled job unwinds. The
// job sees the cancel request within one piece.
constexpr std::chrono::milliseconds kRetryInterval{20};

}  // namespace

ShutdownOnSignal::ShutdownOnSignal() : notifier_([this](int) { Begin(); }) {
  retry_.setInterval(kRetryInterval);
  QObject::connect(&retry_, &QTimer::timeout, &retry_, [this] { TryClose(); });
}

void ShutdownOnSignal::Watch(Program& program) {
  program_ = &program;
  if (begun()) TryClose();
}

void ShutdownOnSignal::Begin() {
  if (begun()) return;
  dismisser_.Engage();
  TryClose();
}

void ShutdownOnSignal::TryClose() {
  if (program_ == nullptr || closed_) return;
  windows::Cancel_form& cancel = program_->form().cancel_form();
  if (cancel.isVisible()) cancel.Command_Cancel_Click();
  // A dismissed box is still on the stack until its loop has ended.
  closed_ = QApplication::activeModalWidget() == nullptr && program_->CloseForTermination();
  if (closed_) {
    retry_.stop();
  } else if (!retry_.isActive()) {
    retry_.start();
  }
}

}  // namespace zelmar::app
