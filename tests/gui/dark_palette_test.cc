// With a dark palette, as a dark desktop theme gives, every check box and
// option of the main window must stand out from the window behind it.
// When ZELMAR_DARK_SCREENSHOT names a PNG file, the window is saved there
// for a look.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPalette>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "gui_doubles.h"
#include "main_form/main_form.h"
#include "platform/qt/readable_indicator_style.h"

namespace zelmar::main_form {
namespace {

QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
  dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
  dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
  dark.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xd6));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
  return dark;
}

int Lightness(QRgb rgb) { return QColor(rgb).lightness(); }

// The largest difference in lightness between the window colour and any
// pixel of the indicator's outline (its outermost two pixels on each side).
int IndicatorContrast(QAbstractButton& button, const QImage& image, QPoint offset) {
  QStyleOptionButton option;
  option.initFrom(&button);
  const QStyle::SubElement element = qobject_cast<QRadioButton*>(&button) != nullptr
                                         ? QStyle::SE_RadioButtonIndicator
                                         : QStyle::SE_CheckBoxIndicator;
  const QRect indicator = button.style()->subElementRect(element, &option, &button);
  const int window = button.palette().color(QPalette::Window).lightness();
  const qreal ratio = image.devicePixelRatio();
  int best = 0;
  for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
    for (int x = indicator.left(); x <= indicator.right(); ++x) {
      const bool edge = x - indicator.left() < 2 || indicator.right() - x < 2 ||
                        y - indicator.top() < 2 || indicator.bottom() - y < 2;
      if (!edge) continue;
      const QPoint at((QPoint(x, y) + offset) * ratio);
      if (!image.rect().contains(at)) continue;
      best = std::max(best, std::abs(Lightness(image.pixel(at)) - window));
    }
  }
  return best;
}

// Clearly visible: the outline differs from the window at least this much
// in lightness (0-255).
constexpr int kLeastContrast = 60;

TEST(DarkPaletteTest, EveryCheckBoxAndOptionIsClearlyVisible) {
  const QPalette before = QApplication::palette();
  platform::UseReadableIndicators(*qApp);
  QApplication::setPalette(DarkPalette());
  testing::RecordingDialogs dialogs;
  testing::RecordingShell shell;
  {
    Main_form form(dialogs, shell);
    form.show();
    for (const bool enabled : {true, false}) {
      SCOPED_TRACE(enabled ? "enabled" : "disabled");
      form.setEnabled(enabled);
      const QImage image = form.grab().toImage();
      if (const char* path = std::getenv("ZELMAR_DARK_SCREENSHOT"); path != nullptr && enabled)
        image.save(path);
      const auto buttons = form.findChildren<QAbstractButton*>();
      int checked = 0;
      for (QAbstractButton* button : buttons) {
        if (qobject_cast<QCheckBox*>(button) == nullptr &&
            qobject_cast<QRadioButton*>(button) == nullptr)
          continue;
        if (!button->isVisibleTo(&form)) continue;
        ++checked;
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_GE(IndicatorContrast(*button, image, button->mapTo(&form, QPoint(0, 0))),
                  kLeastContrast);
      }
      EXPECT_GE(checked, 9);
    }
  }
  QApplication::setPalette(before);
}

}  // namespace
}  // namespace zelmar::main_form
