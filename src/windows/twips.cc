/*
 * Converts twips to pixels at a widget's logical dpi, and places widgets and fixes window sizes
 * with it.
 */
#include "windows/twips.h"

#include <QWidget>
#include <cmath>

namespace zelmar::windows {

namespace {
constexpr double kTwipsPerInch = 1440.0;
}

int TwipsToPixels(int twips, double logical_dpi) {
  // At 120 dpi, 1575 twips give 1575 × 120 / 1440 = 131.25, which rounds to 131.
  return static_cast<int>(std::lround(twips * logical_dpi / kTwipsPerInch));
}

void PlaceInTwips(QWidget& widget, int left, int top, int width, int height) {
  // The horizontal dpi also scales the vertical values, so both axes use one factor.
  const double dpi = widget.logicalDpiX();
  widget.setGeometry(TwipsToPixels(left, dpi), TwipsToPixels(top, dpi), TwipsToPixels(width, dpi),
                     TwipsToPixels(height, dpi));
}

void SetClientSizeInTwips(QWidget& window, int width, int height) {
  const double dpi = window.logicalDpiX();
  window.setFixedSize(TwipsToPixels(width, dpi), TwipsToPixels(height, dpi));
}

}  // namespace zelmar::windows
