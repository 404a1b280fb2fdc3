// A label that works like a hyperlink: a click of the left mouse button
// reports clicked(), and so does Enter, Return or Space while the label has
// the keyboard focus. It takes the focus with Tab (not with a click, so a
// click leaves the focus where it was) and draws the style's focus frame
// around its text while it has the focus.
#pragma once

#include <QLabel>

namespace zelmar::main_form {

class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

 signals:
  // A left button was pressed and released over the label, or an
  // activating key was pressed while it had the focus.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace zelmar::main_form
