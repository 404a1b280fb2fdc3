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
  for (QWidget* widget : IndicatorWidgets(form_)) {
    QPalette own = widget->palette();
    // Only the colours the window chose for this widget (Label_check's
    // highlight) are its own; the rest comes from the window.
    own.setResolveMask(widget->palette().resolveMask());
    own_palettes_.push_back({widget, own});
  }
  form_.installEventFilter(this);
  Apply();
}

void IndicatorPalette::Apply() {
  for (const auto& [widget, own] : own_palettes_) {
    QPalette palette = own.resolve(form_.palette());
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto r = static_cast<QPalette::ColorRole>(role);
      palette.setBrush(QPalette::Disabled, r, palette.brush(QPalette::Active, r));
    }
    widget->setPalette(palette);
  }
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
