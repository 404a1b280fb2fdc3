#include "platform/qt/window_placer.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace zelmar::platform {
namespace {

// How long after a show the placer still corrects the place: long enough
// for a window manager to map the window and report its frame, short
// enough never to undo a move of the user's.
constexpr int kSettleMilliseconds = 2000;
// Title bar room besides the title: an icon and up to three buttons
// (iconify, maximize, close), each about a line of the title font square,
// plus the padding around the title.
constexpr int kTitleBarItems = 4;
constexpr int kTitleBarItemPadding = 8;
constexpr int kTitlePadding = 24;
// Estimated frame before the window manager tells the real one: borders
// and a title bar a line of the title font high with its padding.
constexpr int kEstimatedBorder = 4;
constexpr int kEstimatedTitlePadding = 12;

QFont TitleFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  // Window managers commonly draw the title in bold.
  font.setBold(true);
  return font;
}

ScreenRect ToScreenRect(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

bool FrameKnown(const QWidget& window) {
  return window.isVisible() && window.frameGeometry() != window.geometry();
}

FrameMargins MarginsBetween(const QRect& frame, const QRect& client) {
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

bool IsOrdinaryWindow(const QWidget* widget) {
  const Qt::WindowType type = widget->windowType();
  return widget->isWindow() && widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip &&
         type != Qt::SplashScreen && type != Qt::Desktop;
}

// The owner of `window` when none was given: see WindowPlacer::Watch.
QWidget* FindOwner(const QWidget& window) {
  const QWidget* self = &window;
  const QWindow* handle = window.windowHandle();
  const QWindow* transient = handle != nullptr ? handle->transientParent() : nullptr;
  const QWidgetList windows = QApplication::topLevelWidgets();
  if (transient != nullptr) {
    for (QWidget* candidate : windows)
      if (candidate != self && candidate->windowHandle() == transient) return candidate;
  }
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != self && active->isVisible()) return active;
  QWidget* largest = nullptr;
  for (QWidget* candidate : windows) {
    if (candidate == self || !IsOrdinaryWindow(candidate)) continue;
    const QSize size = candidate->size();
    if (largest == nullptr || size.width() * size.height() > largest->width() * largest->height())
      largest = candidate;
  }
  return largest;
}

// Puts the frame's top-left corner at `frame_position`. Before the window
// manager has told the frame, the window system takes the position as the
// client's, so the client goes where the estimated frame leaves room for.
void MoveFrameTo(QWidget& window, ScreenPoint frame_position) {
  const QPoint target(frame_position.x, frame_position.y);
  if (FrameKnown(window) || !window.testAttribute(Qt::WA_WState_Created)) {
    if (window.pos() != target) window.move(target);
    return;
  }
  const FrameMargins frame = FrameMarginsOf(window);
  const QPoint client = target + QPoint(frame.left, frame.top);
  if (window.geometry().topLeft() != client) window.setGeometry(QRect(client, window.size()));
}

ScreenRect OwnerFrame(const QWidget* owner) {
  if (owner != nullptr && owner->isVisible()) {
    // An owner not yet framed by the window manager: its frame estimated.
    return FrameOf(ToScreenRect(owner->geometry()), FrameMarginsOf(*owner));
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? ToScreenRect(screen->availableGeometry()) : ScreenRect{};
}

}  // namespace

WindowPlacer::WindowPlacer(QWidget* window, Placement placement, QWidget* owner)
    : QObject(window), window_(window), placement_(placement), fixed_owner_(owner) {
  window->installEventFilter(this);
}

void WindowPlacer::Watch(QWidget* window, Placement placement, QWidget* owner) {
  new WindowPlacer(window, placement, owner);
}

void WindowPlacer::StartSettling() {
  if (owner_ != nullptr) owner_->removeEventFilter(this);
  owner_ = fixed_owner_ != nullptr ? fixed_owner_.data() : FindOwner(*window_);
  if (owner_ != nullptr && placement_ == Placement::kOverOwner) owner_->installEventFilter(this);
  settling_ = true;
  frame_known_ = false;
  const int generation = ++settle_generation_;
  QTimer::singleShot(kSettleMilliseconds, this, [this, generation] {
    if (generation != settle_generation_) return;
    settling_ = false;
    if (owner_ != nullptr) owner_->removeEventFilter(this);
  });
}

void WindowPlacer::Place() {
  if (placement_ == Placement::kOverOwner) {
    PlaceOverOwner(*window_, owner_);
  } else {
    KeepOnScreen(*window_);
  }
}

bool WindowPlacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) {
    // The owner moved or changed size while the window was settling (the
    // window manager placing it too): centred over it again.
    if (settling_ && watched == owner_ &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize))
      Place();
    return false;
  }
  switch (event->type()) {
    case QEvent::Show:
      StartSettling();
      WidenForTitle(*window_);
      Place();
      break;
    case QEvent::Resize:
    case QEvent::WindowTitleChange:
      WidenForTitle(*window_);
      if (settling_) Place();
      break;
    case QEvent::Hide:
      settling_ = false;
      break;
    default:
      if (settling_ && !frame_known_ && FrameKnown(*window_)) {
        frame_known_ = true;
        Place();
      }
      break;
  }
  return false;
}

void PlaceOverOwner(QWidget& window, const QWidget* owner) {
  if (owner == nullptr) owner = FindOwner(window);
  const ScreenPoint place = PlaceOver(window.width(), window.height(), FrameMarginsOf(window),
                                      OwnerFrame(owner), AvailableScreens());
  MoveFrameTo(window, place);
}

void KeepOnScreen(QWidget& window) {
  const ScreenPoint place = platform::KeepOnScreen(ToScreenRect(window.geometry()),
                                                   FrameMarginsOf(window), AvailableScreens());
  MoveFrameTo(window, place);
}

void KeepRestoredOrCentre(QWidget& window) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  const int primary = static_cast<int>(screens.indexOf(QGuiApplication::primaryScreen()));
  const ScreenPoint place =
      RestoredPosition({window.x(), window.y()}, window.width(), window.height(),
                       FrameMarginsOf(window), AvailableScreens(), primary);
  MoveFrameTo(window, place);
}

FrameMargins FrameMarginsOf(const QWidget& window) {
  if (FrameKnown(window)) return MarginsBetween(window.frameGeometry(), window.geometry());
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other != &window && IsOrdinaryWindow(other) && FrameKnown(*other))
      return MarginsBetween(other->frameGeometry(), other->geometry());
  }
  const int title = QFontMetrics(TitleFont()).height() + kEstimatedTitlePadding;
  return {kEstimatedBorder, title, kEstimatedBorder, kEstimatedBorder};
}

std::vector<ScreenRect> AvailableScreens() {
  std::vector<ScreenRect> screens;
  for (const QScreen* screen : QGuiApplication::screens())
    screens.push_back(ToScreenRect(screen->availableGeometry()));
  return screens;
}

int TitleWidthNeeded(const QWidget& window) {
  const QFontMetrics metrics(TitleFont());
  const FrameMargins frame = FrameMarginsOf(window);
  const int needed = metrics.horizontalAdvance(window.windowTitle()) +
                     kTitleBarItems * (metrics.height() + kTitleBarItemPadding) + kTitlePadding;
  const QScreen* screen = window.screen();
  if (screen == nullptr) return needed;
  return std::min(needed, screen->availableGeometry().width() - frame.left - frame.right);
}

void WidenForTitle(QWidget& window) {
  const int needed = TitleWidthNeeded(window);
  const int old_width = window.width();
  if (old_width >= needed) return;
  if (window.minimumWidth() == window.maximumWidth()) {
    window.setFixedWidth(needed);
    if (window.layout() == nullptr) {
      const int shift = (needed - old_width) / 2;
      for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) child->move(child->x() + shift, child->y());
    }
  } else if (window.maximumWidth() >= needed) {
    window.setMinimumWidth(needed);
    window.resize(needed, window.height());
  }
}

}  // namespace zelmar::platform
