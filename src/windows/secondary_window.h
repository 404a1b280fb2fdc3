// The common frame of the secondary windows (chooser, help): loaded hidden,
// shown over an owner window that is disabled meanwhile, and unloaded when
// closed (close box or Escape) or confirmed, which enables the owner again.
// Each time it is shown it opens centred over the window it is transient
// for and wholly on that window's screen (platform::WindowPlacer).
#pragma once

#include <QWidget>
#include <functional>

#include "platform/dialogs.h"

namespace zelmar::windows {

class SecondaryWindow : public QWidget {
  Q_OBJECT

 public:
  // Unloads the window: runs Form_Unload (which enables the owner when the
  // window is on screen), hides the window and emits unloaded(). Runs once;
  // later calls do nothing.
  void Unload();

 signals:
  void unloaded();

 protected:
  // `enable_owner` enables the owner window and gives it the focus (may be
  // empty). `dialogs` must outlive the window. The window has no parent, so
  // that disabling the owner leaves it usable.
  SecondaryWindow(std::function<void()> enable_owner, platform::Dialogs& dialogs);

  platform::Dialogs& dialogs() const { return dialogs_; }

  // The title-bar close box unloads the window.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Unload();

  std::function<void()> enable_owner_;
  platform::Dialogs& dialogs_;
  bool unloaded_ = false;
};

}  // namespace zelmar::windows
