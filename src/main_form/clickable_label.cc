#include "main_form/clickable_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace zelmar::main_form {
namespace {

// Room between the text and the focus frame, in pixels.
constexpr int kFocusFrameMargin = 1;

bool IsActivationKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
         key == Qt::Key_Select;
}

}  // namespace

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit clicked();
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (IsActivationKey(event->key()) && modifiers == Qt::NoModifier) {
    // Held down, the key repeats; the link opens once.
    if (!event->isAutoRepeat()) emit clicked();
    event->accept();
    return;
  }
  QLabel::keyPressEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QStyleOptionFocusRect option;
  option.initFrom(this);
  // The label takes the focus from the keyboard only, so its frame shows
  // whenever it has the focus (some styles draw it only after a key).
  option.state |= QStyle::State_KeyboardFocusChange;
  const QRect text_rect =
      style()->itemTextRect(fontMetrics(), contentsRect(), alignment(), isEnabled(), text());
  option.rect = text_rect.adjusted(-kFocusFrameMargin, 0, kFocusFrameMargin, 0) & rect();
  option.backgroundColor = palette().color(backgroundRole());
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

}  // namespace zelmar::main_form
