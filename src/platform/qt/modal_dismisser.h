// Closes the modal windows of the program (message boxes, the input box,
// the printer dialog) so that none of them holds up a shut-down.
//
// Contract:
// - Inert until Engage(). Engage() closes every modal window open at that
//   moment and, from then on, every modal window as soon as it is shown.
//   There is no way back: it serves the program's last moments.
// - A dialog is closed as by Esc (QDialog::reject): a message box returns
//   its escape answer or none (never "Да", never the action), an input box
//   returns cancelled. Other modal windows are closed with close().
// - A window being shown is closed from inside its own event loop (a queued
//   call), so the modal loop that shows it ends normally and the code that
//   opened it carries on.
// - Needs a QApplication; the dismisser watches its events from Engage() on.
#pragma once

#include <QObject>

class QWidget;

namespace zelmar::platform {

class ModalDismisser : public QObject {
 public:
  explicit ModalDismisser(QObject* parent = nullptr) : QObject(parent) {}

  void Engage();
  bool engaged() const { return engaged_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static bool IsModalWindow(const QWidget& widget);
  static void Dismiss(QWidget& widget);

  bool engaged_ = false;
};

}  // namespace zelmar::platform
