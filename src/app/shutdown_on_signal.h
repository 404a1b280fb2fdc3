// The window program's answer to SIGINT, SIGTERM and SIGHUP (a kill, the
// end of the desktop session): a clean shut-down instead of dying with a
// job's temporary files left behind.
//
// When a signal arrives (platform::TerminationNotifier):
// - every modal window closes, now and from then on as it opens
//   (platform::ModalDismisser): a message box, the password box or the
//   printer dialog never keeps the program alive;
// - a running job is cancelled as by a press of "Отмена" on the cancel
//   window, so it stops at its next piece and removes its files;
// - the main window closes as soon as no job runs any more
//   (Program::CloseForTermination): at once when idle, or right after the
//   cancelled job has returned. Closing it saves the settings and ends the
//   event loop, and the program exits with 0.
//
// Made before the Program, so that a box the start-up shows is dismissed
// too; Watch() then names the Program, and a signal that came meanwhile
// closes its window there. TerminationSignals::Install() must have run
// before this object is made; the Program must outlive it.
#pragma once

#include <QTimer>

#include "app/program.h"
#include "platform/qt/modal_dismisser.h"
#include "platform/qt/termination_notifier.h"

namespace zelmar::app {

class ShutdownOnSignal {
 public:
  ShutdownOnSignal();
  ShutdownOnSignal(const ShutdownOnSignal&) = delete;
  ShutdownOnSignal& operator=(const ShutdownOnSignal&) = delete;

  // The program whose window a signal closes.
  void Watch(Program& program);

  // True once a signal has started the shut-down.
  bool begun() const { return dismisser_.engaged(); }
  // True once the window has closed for it. When that happened before the
  // event loop ran, there is no loop left to end: main() returns instead.
  bool closed() const { return closed_; }

 private:
  void Begin();
  // One attempt to close: the cancel request (again, should a job have
  // shown its cancel window since), then the window if no job runs and no
  // modal window is still on its way out.
  void TryClose();

  Program* program_ = nullptr;
  bool closed_ = false;
  platform::ModalDismisser dismisser_;
  QTimer retry_;
  platform::TerminationNotifier notifier_;
};

}  // namespace zelmar::app
