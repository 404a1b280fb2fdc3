// The application's style with check box and option indicators that stay
// clearly visible on dark palettes.
//
// Many styles draw the indicator's outline as a shade of the window colour;
// on a dark palette that shade hardly differs from the window, and the
// boxes and circles disappear. On a palette whose window is darker than its
// text, this style draws the outline again in a colour close to the text
// colour of the control's state (enabled or disabled), a little towards the
// window colour. On light palettes it draws as the base style does.
#pragma once

#include <QProxyStyle>

class QApplication;

namespace zelmar::platform {

class ReadableIndicatorStyle : public QProxyStyle {
 public:
  // Wraps `base` (owned from then on; null: the application's default).
  explicit ReadableIndicatorStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Makes the application's current style (the one the user chose, through
// QT_STYLE_OVERRIDE or -style, or the platform's) a ReadableIndicatorStyle.
void UseReadableIndicators(QApplication& app);

}  // namespace zelmar::platform
