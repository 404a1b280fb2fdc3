// A label that reports a click of the left mouse button, like a hyperlink.
#pragma once

#include <QLabel>

namespace zelmar::main_form {

class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

 signals:
  // A left button was pressed and released over the label.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace zelmar::main_form
