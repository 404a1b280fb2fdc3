/*
 * Wraps the current style and redraws check box and option indicators with a stronger outline on
 * dark palettes. The base style paints first, then drawPrimitive adds the outline on top.
 */
#include "platform/qt/readable_indicator_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace zelmar::platform {
namespace {

// How far from the window colour towards the text colour the outline is.
constexpr double kOutlineTowardsText = 0.85;

QColor Between(const QColor& from, const QColor& to, double part) {
  // Linear per channel, truncated. With window 0, text 200 and part 0.85, a channel gives 170.
  const auto mix = [part](int a, int b) { return static_cast<int>(a + (b - a) * part); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                mix(from.blue(), to.blue()));
}

}  // namespace

void ReadableIndicatorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                           QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  const bool check = element == PE_IndicatorCheckBox;
  const bool radio = element == PE_IndicatorRadioButton;
  // Other primitives, or calls without an option, get only the base drawing.
  if ((!check && !radio) || option == nullptr) return;
  const QPalette::ColorGroup group =
      option->state.testFlag(State_Enabled) ? QPalette::Active : QPalette::Disabled;
  const QColor window = option->palette.color(group, QPalette::Window);
  const QColor text = option->palette.color(group, QPalette::WindowText);
  // A light palette, such as window lightness 240 against text 20, keeps the base look. Equal
  // lightness also returns.
  if (window.lightness() >= text.lightness()) return;

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen(Between(window, text, kOutlineTowardsText), 1));
  painter->setBrush(Qt::NoBrush);
  // The half-pixel inset puts the 1-pixel pen inside the indicator's rectangle.
  const QRectF outline = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
  if (radio) {
    painter->drawEllipse(outline);
  } else {
    painter->drawRect(outline);
  }
  painter->restore();
}

void UseReadableIndicators(QApplication& app) {
  // QApplication::setStyle deletes the previous style, so a fresh instance of the same name is
  // wrapped instead of the current object.
  QStyle* current = QStyleFactory::create(QApplication::style()->name());
  app.setStyle(new ReadableIndicatorStyle(current));
}

}  // namespace zelmar::platform
