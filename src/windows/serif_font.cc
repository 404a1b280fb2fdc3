/*
 * Builds a QFont at a point size from an ordered list of serif families, with a serif style hint.
 */
#include "windows/serif_font.h"

#include <QStringList>

namespace zelmar::windows {

QFont SerifFont(int point_size) {
  QFont font;
  font.setFamilies(
      QStringList{"Times New Roman", "Liberation Serif", "Tinos", "DejaVu Serif", "serif"});
  font.setStyleHint(QFont::Serif);
  font.setPointSize(point_size);
  return font;
}

}  // namespace zelmar::windows
