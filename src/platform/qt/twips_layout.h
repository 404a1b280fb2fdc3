// Places a window's controls from reference rectangles given in twips.
//
// 1440 twips make an inch; at the screen's logical dpi that is 15 twips per
// pixel at 96 dpi. The reference rectangles were drawn for a narrower
// system font than most desktops use, so Apply() grows the whole layout
// evenly (one factor across, one down) until every caption fits its
// control: the arrangement stays as drawn and no caption is clipped.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace zelmar::platform {

struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

class TwipsLayout {
 public:
  // `window` is the top-level widget whose client area measures
  // `client_twips`. The layout does not own any widget.
  TwipsLayout(QWidget* window, QSize client_twips);

  // Registers `widget` at `rect`, relative to its parent widget (the window,
  // or a container placed here too). Call Apply() afterwards.
  void Place(QWidget* widget, TwipsRect rect);

  // Measures every registered caption with its own font, chooses the scale
  // and sets the geometry of every widget and the window's fixed client size.
  void Apply();

  // Moves a registered widget to a new top (twips) at the current scale.
  void SetTop(QWidget* widget, int top_twips);

  // The reference rectangle of a registered widget (left, top, width and
  // height in twips); an empty rectangle for an unknown widget.
  TwipsRect Reference(const QWidget* widget) const;

  // Pixels per twip across and down, after Apply().
  double scale_x() const { return scale_x_; }
  double scale_y() const { return scale_y_; }

  // A rectangle in twips converted to pixels at the current scale.
  QRect ToPixels(const TwipsRect& rect) const;

 private:
  struct Entry {
    QWidget* widget;
    TwipsRect rect;
  };

  QWidget* window_;
  QSize client_twips_;
  std::vector<Entry> entries_;
  double scale_x_ = 1.0 / 15;
  double scale_y_ = 1.0 / 15;
};

// The size a control needs so that its caption is shown whole: the
// control's size hint for buttons, check boxes, options and labels (a
// word-wrapped label is measured as one line), the font's line height
// for the rest. Exposed for tests that check nothing is clipped.
QSize CaptionSizeNeeded(const QWidget* widget);

}  // namespace zelmar::platform
