/*
 * Shows message boxes and the input box, each as a stack-local dialog run with exec, so every call
 * blocks until the box closes. PrepareBox gives all message boxes the same caption, plain text and
 * placement. The bool results come from comparing clickedButton with the button made here.
 */
#include "platform/qt/qt_dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/input_box_dialog.h"
#include "platform/qt/window_placer.h"

namespace zelmar::platform {
namespace {

void PrepareBox(QMessageBox& box, const std::string& text) {
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(QString::fromUtf8(kAppTitle));
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text));
  WindowPlacer::Watch(&box);
}

}  // namespace

void QtDialogs::MsgBox(const std::string& text) {
  QMessageBox box;
  PrepareBox(box, text);
  QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

bool QtDialogs::MsgBoxWithAction(const std::string& text, const std::string& action) {
  QMessageBox box;
  PrepareBox(box, text);
  QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
  QPushButton* act = box.addButton(QString::fromStdString(action), QMessageBox::ActionRole);
  act->setObjectName("Command_action");
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  // Esc and the close box report the escape button, "OK", so only a click on the action gives
  // true.
  return box.clickedButton() == act;
}

bool QtDialogs::AskYesNo(const std::string& text) {
  QMessageBox box;
  PrepareBox(box, text);
  QPushButton* yes = box.addButton("Да", QMessageBox::YesRole);
  QPushButton* no = box.addButton("Нет", QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(no);
  box.exec();
  // Esc or the close box counts as "Нет" and gives false.
  return box.clickedButton() == yes;
}

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                const InputOptions& options) {
  InputBoxDialog dialog(prompt, title, options);
  // Cancelling and accepting an empty field both give "", and the caller cannot tell them apart.
  if (dialog.exec() != QDialog::Accepted) return "";
  return dialog.Text();
}

}  // namespace zelmar::platform
