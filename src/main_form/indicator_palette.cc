#include "main_form/indicator_palette.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>

#include "main_form/main_form.h"

namespace zelmar::main_form {

std::vector<QWidget*> IndicatorWidgets(const Main_form& form) {
  const MainFormControls& c = form.controls();
  return {c.ProgressBar, c.ProgressBar_AES,     c.Label_percents, c.Label_percent,
          c.Label_time,  c.Label_approximately, c.Label_check,    c.Label_Indicators};
}

IndicatorPalette::IndicatorPalette(Main_form& form) : QObject(&form), form_(form) {
  form_.installEventFilter(this);
  Apply();
}

void IndicatorPalette::Apply() {
  QPalette palette = form_.palette();
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto r = static_cast<QPalette::ColorRole>(role);
    palette.setBrush(QPalette::Disabled, r, palette.brush(QPalette::Active, r));
  }
  for (QWidget* widget : IndicatorWidgets(form_)) widget->setPalette(palette);
}

bool IndicatorPalette::eventFilter(QObject* watched, QEvent* event) {
  // PaletteChange arrives after the window took its new palette; the
  // indicators' own palettes no longer follow it by themselves.
  if (watched == &form_ &&
      (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)) {
    Apply();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zelmar::main_form
