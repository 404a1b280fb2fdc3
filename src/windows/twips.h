// Placing widgets by the reference layout, which is given in twips.
//
// 1440 twips make an inch, so at 96 logical dots per inch 15 twips are one
// pixel; at other densities the positions scale with the logical dpi.
#pragma once

class QWidget;

namespace zelmar::windows {

// Pixels for `twips` at `logical_dpi`, rounded to the nearest pixel.
int TwipsToPixels(int twips, double logical_dpi);

// Moves and sizes `widget` to the rectangle (left, top, width, height) in
// twips, relative to its parent's client area, at the widget's logical dpi.
void PlaceInTwips(QWidget& widget, int left, int top, int width, int height);

// Fixes the client area of the top-level `window` to width × height twips.
void SetClientSizeInTwips(QWidget& window, int width, int height);

}  // namespace zelmar::windows
