/*
 * Lays out widgets from rectangles given in twips. Place records each widget, and Apply turns
 * twips into pixels from the window's logical DPI, growing a whole axis when any caption would not
 * fit, then sizes the window. SetTop and ToPixels use the scales Apply last computed, so they
 * belong after it. Reference returns the twips a widget was placed with.
 */
#include "platform/qt/twips_layout.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zelmar::platform {
namespace {

constexpr double kTwipsPerInch = 1440.0;

}  // namespace

// Labels need their text width plus frame and margins. Push buttons need their text without '&'
// plus padding. Other buttons need their size hint.
QSize CaptionSizeNeeded(const QWidget* widget) {
  const QFontMetrics metrics = widget->fontMetrics();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    const QMargins margins = label->contentsMargins();
    const int frame = 2 * label->frameWidth() + label->margin() * 2;
    return {metrics.horizontalAdvance(label->text()) + frame + margins.left() + margins.right(),
            metrics.height() + frame + margins.top() + margins.bottom()};
  }
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
    // The bevel of a push button may overlap the rectangle's edge a little;
    // the text itself plus a small padding must fit.
    return {metrics.horizontalAdvance(button->text().remove('&')) + 12, metrics.height() + 6};
  }
  if (qobject_cast<const QAbstractButton*>(widget) != nullptr) return widget->sizeHint();
  // Width 0 means other widgets never force the layout wider, only taller.
  return {0, metrics.height()};
}

TwipsLayout::TwipsLayout(QWidget* window, QSize client_twips)
    : window_(window), client_twips_(client_twips) {}

void TwipsLayout::Place(QWidget* widget, TwipsRect rect) { entries_.push_back({widget, rect}); }

void TwipsLayout::Apply() {
  // At 96 dpi, 1440 twips are 96 pixels, so each twip is about 0.067 pixels.
  const double base_x = window_->logicalDpiX() / kTwipsPerInch;
  const double base_y = window_->logicalDpiY() / kTwipsPerInch;
  double grow_x = 1.0;
  double grow_y = 1.0;
  for (const Entry& entry : entries_) {
    const QSize needed = CaptionSizeNeeded(entry.widget);
    if (entry.rect.width > 0)
      grow_x = std::max(grow_x, needed.width() / (entry.rect.width * base_x));
    if (entry.rect.height > 0) {
      grow_y = std::max(grow_y, needed.height() / (entry.rect.height * base_y));
    }
  }
  scale_x_ = base_x * grow_x;
  scale_y_ = base_y * grow_y;
  for (const Entry& entry : entries_) entry.widget->setGeometry(ToPixels(entry.rect));
  // Rounded up so the client area never falls short of the scaled twips.
  window_->setFixedSize(static_cast<int>(std::ceil(client_twips_.width() * scale_x_)),
                        static_cast<int>(std::ceil(client_twips_.height() * scale_y_)));
}

void TwipsLayout::SetTop(QWidget* widget, int top_twips) {
  // Every entry for the widget is moved, so a widget placed twice is updated in both entries.
  for (Entry& entry : entries_) {
    if (entry.widget != widget) continue;
    entry.rect.top = top_twips;
    widget->setGeometry(ToPixels(entry.rect));
  }
}

TwipsRect TwipsLayout::Reference(const QWidget* widget) const {
  for (const Entry& entry : entries_) {
    if (entry.widget == widget) return entry.rect;
  }
  // An unplaced widget yields a default TwipsRect.
  return {};
}

QRect TwipsLayout::ToPixels(const TwipsRect& rect) const {
  // Edges are rounded, not sizes, so neighbours that touch in twips touch in
  // pixels too.
  const int left = static_cast<int>(std::lround(rect.left * scale_x_));
  const int top = static_cast<int>(std::lround(rect.top * scale_y_));
  const int right = static_cast<int>(std::lround((rect.left + rect.width) * scale_x_));
  const int bottom = static_cast<int>(std::lround((rect.top + rect.height) * scale_y_));
  // At scale 0.1, left 15 and width 15 give edges 2 and 3, so the width is 1. A neighbour starting
  // at 30 twips starts at pixel 3, touching without a gap.
  return {left, top, right - left, bottom - top};
}

}  // namespace zelmar::platform
