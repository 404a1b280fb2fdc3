// Keeps the main window's indicators readable while a run disables the
// window.
//
// A run disables the main window so that nothing in it can be pressed, and
// Qt then paints every child in the palette's Disabled group: the progress
// bars, the percentage and the captions beside them fade to low contrast
// just when the user watches them. The indicators show information and take
// no input, so this object gives them a palette whose Disabled group is the
// Active one: they look the same in a disabled window. Input stays blocked,
// since the window itself stays disabled.
//
// The window's palette can change later (a dark theme, a style change); the
// indicators then get the new colours the same way.
#pragma once

#include <QObject>
#include <QPalette>
#include <utility>
#include <vector>

class QWidget;

namespace zelmar::main_form {

class Main_form;

// The widgets that keep their look: ProgressBar, ProgressBar_AES,
// Label_percents, Label_percent, Label_time, Label_approximately,
// Label_check and Label_Indicators.
std::vector<QWidget*> IndicatorWidgets(const Main_form& form);

class IndicatorPalette : public QObject {
  Q_OBJECT

 public:
  // Applies the palette at once and follows the window's palette changes
  // for as long as both live. `form` is not owned.
  explicit IndicatorPalette(Main_form& form);

  // Gives every indicator widget the window's palette with its Disabled
  // group made equal to its Active group.
  void Apply();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Main_form& form_;
  // Each indicator with the palette the window gave it at creation.
  std::vector<std::pair<QWidget*, QPalette>> own_palettes_;
};

}  // namespace zelmar::main_form
