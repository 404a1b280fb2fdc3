// Cancel_form: the small window with the button "Отмена" that is on screen
// while a job runs. Its visibility is the cancel request: shown means go on,
// hidden means the user asked to stop.
#pragma once

#include <QWidget>

#include "platform/event_pump.h"
#include "platform/qt/twips_layout.h"

class QPushButton;

namespace zelmar::windows {

class Cancel_form : public QWidget, public platform::CancelFlag {
  Q_OBJECT

 public:
  // A top-level window, created hidden. It has no Qt parent on purpose: a
  // child window would be disabled together with a disabled main window,
  // and the button must stay usable while a job runs. `owner` (optional,
  // not owned) is the window it is centred over and stays above when shown.
  explicit Cancel_form(QWidget* owner = nullptr);

  // True while the window is hidden.
  bool CancelRequested() const override;

  // True once the window system shows the window: shown and exposed (mapped
  // and drawn by the window manager), not merely asked to show.
  bool IsOnScreen() const;

  QPushButton* Command_Cancel() const { return command_cancel_; }

 public slots:
  // Hides the window; nothing else. Pressing it again has no further effect.
  void Command_Cancel_Click();

 protected:
  // The title bar's close box hides the window like the button does; the
  // window itself is never destroyed by it.
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* owner_;
  QPushButton* command_cancel_;
  platform::TwipsLayout layout_;
};

}  // namespace zelmar::windows
