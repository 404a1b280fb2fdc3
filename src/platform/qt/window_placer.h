// Placing top-level windows on Qt: the shared rule of window_placement.h
// applied to real windows, message boxes and dialogs.
//
// A window manager tells the frame (title bar and borders) around a window
// only after the window is mapped, so a window is placed when it is shown
// with an estimated frame and placed once more as soon as the real frame is
// known. Only the first moments after a show are watched: a window the user
// moves afterwards stays where the user put it.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

#include "platform/window_placement.h"

class QWidget;

namespace zelmar::platform {

// How a watched window is placed when shown.
enum class Placement {
  // Centred over its owner, moved inside the owner's screen.
  kOverOwner,
  // Left where it stands unless part of it is off its screen; then moved
  // inside (the main window, whose place is the user's).
  kKeepOnScreen,
};

class WindowPlacer : public QObject {
 public:
  // Watches `window` (a top-level widget; the placer becomes its child and
  // lives as long as it does). Every time the window is shown it is widened
  // for its title (WidenForTitle) and placed by `placement`. `owner` may be
  // null: the owner is then found at each show: the window `window` is
  // transient for, else the active window, else the largest visible
  // top-level window; with none the window is centred on the primary
  // screen.
  static void Watch(QWidget* window, Placement placement = Placement::kOverOwner,
                    QWidget* owner = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowPlacer(QWidget* window, Placement placement, QWidget* owner);
  void StartSettling();
  void Place();

  QWidget* window_;
  Placement placement_;
  QPointer<QWidget> fixed_owner_;
  QPointer<QWidget> owner_;  // the owner found at the last show
  bool settling_ = false;
  bool frame_known_ = false;
  int settle_generation_ = 0;
};

// Places `window` now: centred over `owner` (null: as WindowPlacer finds
// one) and wholly on the owner's screen.
void PlaceOverOwner(QWidget& window, const QWidget* owner);

// Moves `window` inside the screen that holds it, when part of its frame is
// off that screen.
void KeepOnScreen(QWidget& window);

// A restored position: `window` stays where it stands when its whole frame
// is on one screen; otherwise it is centred on the primary screen.
void KeepRestoredOrCentre(QWidget& window);

// The frame around `window`: as the window manager reports it once known,
// else that of another visible window that has one, else an estimate from
// the title font.
FrameMargins FrameMarginsOf(const QWidget& window);

// The available area of every screen (without panels), in logical pixels.
std::vector<ScreenRect> AvailableScreens();

// The width a window needs for the window manager to show its whole title:
// the title in a bold title font, room for the title bar's icon and buttons,
// and the side borders. Never more than the available width of the screen
// the window is on.
int TitleWidthNeeded(const QWidget& window);

// Widens `window` to TitleWidthNeeded when it is narrower. A window of fixed
// size keeps a fixed size; its controls are shifted to stay centred when it
// has no layout of its own.
void WidenForTitle(QWidget& window);

}  // namespace zelmar::platform
