/*
 * Adapts Main_form to the settings store's model and position interfaces. Controls lists every
 * control of ControlsInOrder with a kind string. The getters and setters find a control by name
 * and throw a RunError with kInvalidCall when the name is absent or the control is the wrong kind.
 * The position is converted between twips and pixels at the form's logical dpi. Settings passes
 * this object as both model and position to settings::Settings, and after a restore checks the
 * placement.
 */
#include "main_form/main_form_settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "main_form/main_form.h"
#include "platform/qt/window_placer.h"
#include "platform/run_error.h"

namespace zelmar::main_form {
namespace {

// At 96 logical dpi this gives 1440 / 96 = 15 twips per pixel; at 120 dpi, 12.
constexpr double kTwipsPerInch = 1440;
// Beyond any screen; keeps the conversion to pixels defined for whatever
// number the file holds.
constexpr double kMaxPixels = 1'000'000;

// Only the first three kinds come from the settings constants; every other widget gets a plain
// name, and anything unmatched is a "PictureBox".
std::string KindOf(const QObject* control) {
  if (qobject_cast<const QLineEdit*>(control) != nullptr) return settings::kTextBox;
  if (qobject_cast<const QCheckBox*>(control) != nullptr) return settings::kCheckBox;
  if (qobject_cast<const QRadioButton*>(control) != nullptr) return settings::kOptionButton;
  if (qobject_cast<const QPushButton*>(control) != nullptr) return "CommandButton";
  if (qobject_cast<const QLabel*>(control) != nullptr) return "Label";
  if (qobject_cast<const QProgressBar*>(control) != nullptr) return "ProgressBar";
  if (qobject_cast<const QTimer*>(control) != nullptr) return "Timer";
  return "PictureBox";
}

[[noreturn]] void InvalidCall() { throw platform::RunError(platform::ErrorNumber::kInvalidCall); }

// Clamping before lround keeps the result within int. For example, 1500 twips at 15 per pixel
// gives 100 pixels, and -30 gives -2.
int ToPixels(double twips, double twips_per_pixel) {
  return static_cast<int>(
      std::lround(std::clamp(twips / twips_per_pixel, -kMaxPixels, kMaxPixels)));
}

}  // namespace

MainFormSettings::MainFormSettings(Main_form& form, platform::Dialogs& dialogs,
                                   platform::FileSystem& fs, std::string settings_path)
    : form_(form), dialogs_(dialogs), fs_(fs), settings_path_(std::move(settings_path)) {
  // Whatever placed it, the window opens wholly on a screen.
  platform::WindowPlacer::Watch(&form_, platform::Placement::kKeepOnScreen);
}

// This object serves both as the control model and as the window position.
void MainFormSettings::Settings(std::int16_t mode) {
  settings::Settings(dialogs_, fs_, settings_path_, mode, *this, *this, Name());
  // A position saved on a larger screen, or on one that is no longer there,
  // would leave part of the window where nobody can see or reach it.
  if (mode == settings::kRestore) platform::KeepRestoredOrCentre(form_);
}

std::string MainFormSettings::Name() const { return form_.objectName().toStdString(); }

// Lists every control, persisted kind or not.
std::vector<settings::ControlRef> MainFormSettings::Controls() const {
  std::vector<settings::ControlRef> controls;
  for (const QObject* control : form_.ControlsInOrder()) {
    controls.push_back({KindOf(control), control->objectName().toStdString()});
  }
  return controls;
}

// Linear search by objectName; with duplicate names the first in ControlsInOrder wins, and an
// unknown name throws instead of returning null.
QObject* MainFormSettings::Find(const settings::ControlRef& control) const {
  const QString name = QString::fromStdString(control.name);
  for (QObject* candidate : form_.ControlsInOrder()) {
    if (candidate->objectName() == name) return candidate;
  }
  InvalidCall();
}

// A control that exists but is not a QLineEdit throws as well.
std::string MainFormSettings::GetText(const settings::ControlRef& control) const {
  auto* edit = qobject_cast<QLineEdit*>(Find(control));
  if (edit == nullptr) InvalidCall();
  return edit->text().toStdString();
}

void MainFormSettings::SetText(const settings::ControlRef& control, const std::string& text) {
  auto* edit = qobject_cast<QLineEdit*>(Find(control));
  if (edit == nullptr) InvalidCall();
  edit->setText(QString::fromStdString(text));
}

// A check box gives 0, 1 or 2 for unchecked, checked or partly checked, and a radio button 1 or 0;
// any other control throws.
int MainFormSettings::GetValue(const settings::ControlRef& control) const {
  QObject* object = Find(control);
  if (auto* check = qobject_cast<QCheckBox*>(object)) {
    switch (check->checkState()) {
      case Qt::Unchecked:
        return 0;
      case Qt::Checked:
        return 1;
      case Qt::PartiallyChecked:
        return 2;
    }
  }
  if (auto* option = qobject_cast<QRadioButton*>(object)) return option->isChecked() ? 1 : 0;
  InvalidCall();
}

void MainFormSettings::SetValue(const settings::ControlRef& control, int value) {
  QObject* object = Find(control);
  if (auto* check = qobject_cast<QCheckBox*>(object)) {
    // Tristate has to be on for the partly checked state to hold. Every other nonzero value, for
    // example 5, means checked.
    if (value == 2) {
      check->setTristate(true);
      check->setCheckState(Qt::PartiallyChecked);
    } else {
      check->setCheckState(value != 0 ? Qt::Checked : Qt::Unchecked);
    }
    return;
  }
  if (auto* option = qobject_cast<QRadioButton*>(object)) {
    // Selecting clears the group's other options and runs the reaction
    // (toggled); "not selected" is left to the option the group selects.
    if (value != 0) option->setChecked(true);
    return;
  }
  InvalidCall();
}

// For example, 96 dpi gives 15 and 144 dpi gives 10 twips per pixel.
double MainFormSettings::TwipsPerPixelX() const { return kTwipsPerInch / form_.logicalDpiX(); }
double MainFormSettings::TwipsPerPixelY() const { return kTwipsPerInch / form_.logicalDpiY(); }

// pos() is the frame's top-left corner; x = 100 at 96 dpi is 1500 twips.
double MainFormSettings::LeftTwips() const { return form_.pos().x() * TwipsPerPixelX(); }
double MainFormSettings::TopTwips() const { return form_.pos().y() * TwipsPerPixelY(); }

// Only x changes; the current y is kept, and SetTopTwips does the same for y.
void MainFormSettings::SetLeftTwips(double twips) {
  form_.move(ToPixels(twips, TwipsPerPixelX()), form_.pos().y());
}

void MainFormSettings::SetTopTwips(double twips) {
  form_.move(form_.pos().x(), ToPixels(twips, TwipsPerPixelY()));
}

}  // namespace zelmar::main_form
