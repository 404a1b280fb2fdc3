/*
 * Draws a padlock with QPainter on a transparent square pixmap, on a 32-unit grid scaled to the
 * requested size. The shackle is a stroked path and the body a filled rounded rectangle with a
 * round keyhole and a slot below it. ProgramIcon gathers pixmaps of three sizes into one QIcon,
 * from which Qt picks the one nearest the size asked for.
 */
#include "main_form/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zelmar::main_form {
namespace {

QPixmap Padlock(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Maps the 32-unit grid onto the pixmap; for size 16 the factor is 0.5, so the body at x 5..27
  // lands on pixels 2.5..13.5.
  painter.scale(size / 32.0, size / 32.0);
  // Shackle.
  painter.setPen(QPen(QColor(90, 90, 100), 3.5));
  painter.setBrush(Qt::NoBrush);
  QPainterPath shackle;
  shackle.moveTo(10, 16);
  shackle.lineTo(10, 11);
  // Arc in the box x 10..22, y 3..17, from the left point (180°) sweeping -180° over the top to
  // the right point, joining the two legs.
  shackle.arcTo(10, 3, 12, 14, 180, -180);
  shackle.lineTo(22, 16);
  painter.drawPath(shackle);
  // Body with a keyhole.
  painter.setPen(QPen(QColor(120, 80, 0), 1));
  painter.setBrush(QColor(230, 170, 30));
  // The body spans y 14..30 and covers the shackle's leg ends at y 16, so the legs seem to enter
  // the body.
  painter.drawRoundedRect(QRectF(5, 14, 22, 16), 3, 3);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(60, 40, 0));
  painter.drawEllipse(QPointF(16, 20.5), 2.5, 2.5);
  painter.drawRect(QRectF(15, 21, 2, 5));
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addPixmap(Padlock(size));
  return icon;
}

}  // namespace zelmar::main_form
