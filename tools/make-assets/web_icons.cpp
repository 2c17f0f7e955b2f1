/*
 * Paints small one-colour line icons and a round logo into a caller's box. Each public function
 * saves the painter, maps the box onto a fixed grid (24 units, or 48 for the logo), draws in grid
 * units and restores, so the caller's transform, pen and brush come back unchanged. The pen is set
 * after the scale, so its width grows with the box: 1.8 units in a 48 px box is 3.6 px.
 */
#include "web_icons.h"

#include <QPainterPath>

#include "paint.h"

namespace make_assets::icons {
namespace {

// Every icon is drawn on a 24-unit grid that the box scales; the pen stays 1.6 units wide.
void enter_grid(QPainter& painter, const QRectF& box, const QColor& colour) {
  // Translate then scale, so grid (0, 0) is the box's top-left corner and (24, 24) its
  // bottom-right; a box that is not square stretches the icon.
  painter.translate(box.topLeft());
  painter.scale(box.width() / 24.0, box.height() / 24.0);
  QPen pen(colour, 1.8);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
}

}  // namespace

void logo(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.translate(box.topLeft());
  painter.scale(box.width() / 48.0, box.height() / 48.0);
  const QBrush ring = linear_gradient(
      {0, 0}, {0, 48}, {{0, QColor(0x2f, 0x86, 0xec)}, {1, QColor(0x0d, 0x4a, 0xa6)}});
  painter.setPen(Qt::NoPen);
  painter.setBrush(ring);
  painter.drawEllipse(QRectF(0, 0, 48, 48));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(4, 4, 40, 40));
  // A rising sun on the horizon and a track that runs towards it.
  painter.setBrush(QColor(0xff, 0x8a, 0x1c));
  // Qt angles are sixteenths of a degree, counter-clockwise from three o'clock, so 0 to 180 × 16
  // is the upper half of the disc about (24, 21). The horizon line at y 21, drawn last, covers its
  // flat edge.
  painter.drawPie(QRectF(15, 12, 18, 18), 0, 180 * 16);
  QPainterPath track;
  track.moveTo(9, 40);
  track.cubicTo(18, 32, 22, 26, 23, 21);
  track.lineTo(25, 21);
  track.cubicTo(26, 26, 30, 32, 39, 40);
  track.closeSubpath();
  const QBrush land = linear_gradient(
      {0, 21}, {0, 40}, {{0, QColor(0x5c, 0xa4, 0xf5)}, {1, QColor(0x12, 0x58, 0xb8)}});
  painter.setBrush(land);
  painter.drawPath(track);
  painter.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::FlatCap));
  for (const qreal y : {25.0, 29.5, 35.0}) {
    // Stripes widen with depth below the horizon: y 25 gives half 4 and a stripe from 21.8 to
    // 26.2; y 35 gives half 11.5 and a stripe from 17.675 to 30.325.
    const qreal half = (y - 21) * 0.75 + 1;
    painter.drawLine(QPointF(24 - half * 0.55, y), QPointF(24 + half * 0.55, y));
  }
  painter.setPen(QPen(QColor(0x12, 0x58, 0xb8), 1.6));
  painter.drawLine(QPointF(8, 21), QPointF(40, 21));
  painter.restore();
}

void user(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  enter_grid(painter, box, colour);
  painter.drawEllipse(QPointF(12, 8.5), 4.2, 4.2);
  QPainterPath body;
  body.moveTo(4.5, 20.5);
  body.cubicTo(4.5, 15.5, 8, 13.8, 12, 13.8);
  body.cubicTo(16, 13.8, 19.5, 15.5, 19.5, 20.5);
  body.closeSubpath();
  painter.drawPath(body);
  painter.restore();
}

void lock(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  enter_grid(painter, box, colour);
  painter.drawRoundedRect(QRectF(5, 10.5, 14, 10), 1.5, 1.5);
  // The shackle is the top half of an ellipse about (12, 10) with ends at (8, 10) and (16, 10);
  // the two short lines carry those ends down to the body's top edge at 10.5.
  painter.drawArc(QRectF(8, 4, 8, 12), 0, 180 * 16);
  painter.drawLine(QPointF(8, 10), QPointF(8, 10.5));
  painter.drawLine(QPointF(16, 10), QPointF(16, 10.5));
  painter.drawLine(QPointF(12, 14.5), QPointF(12, 16.5));
  painter.restore();
}

void refresh(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  enter_grid(painter, box, colour);
  painter.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
  // The arc starts at 60° and sweeps 270° round to 330°, leaving the upper right open; the
  // arrowhead sits near its start, about (15.75, 5.5) on the 7.5 radius.
  painter.drawArc(QRectF(4.5, 4.5, 15, 15), 60 * 16, 270 * 16);
  QPainterPath head;
  head.moveTo(14.2, 1.6);
  head.lineTo(19.6, 5.0);
  head.lineTo(13.8, 8.6);
  head.closeSubpath();
  painter.setBrush(colour);
  painter.setPen(Qt::NoPen);
  painter.drawPath(head);
  painter.restore();
}

void phone(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  enter_grid(painter, box, colour);
  painter.drawRoundedRect(QRectF(7, 2.5, 10, 19), 2, 2);
  painter.drawLine(QPointF(10.5, 18.5), QPointF(13.5, 18.5));
  painter.drawLine(QPointF(7.5, 5.5), QPointF(16.5, 5.5));
  painter.restore();
}

void headset(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  enter_grid(painter, box, colour);
  // The band is the top half of a radius-8 circle about (12, 11.5), so its ends at x 4 and 20 fall
  // inside the ear cups drawn next from y 11.
  painter.drawArc(QRectF(4, 3.5, 16, 16), 0, 180 * 16);
  painter.setBrush(colour);
  painter.drawRoundedRect(QRectF(3.5, 11, 4, 7), 1.5, 1.5);
  painter.drawRoundedRect(QRectF(16.5, 11, 4, 7), 1.5, 1.5);
  painter.setBrush(Qt::NoBrush);
  QPainterPath wire;
  wire.moveTo(18.5, 18);
  wire.cubicTo(18.5, 21, 16, 21.5, 13, 21.5);
  painter.drawPath(wire);
  painter.restore();
}

void help(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  enter_grid(painter, box, colour);
  painter.drawEllipse(QPointF(12, 12), 9.5, 9.5);
  QPainterPath hook;
  hook.moveTo(9, 9.5);
  hook.cubicTo(9, 5.5, 15.5, 5.5, 15.2, 9.6);
  hook.cubicTo(15, 12, 12, 12, 12, 14.5);
  painter.drawPath(hook);
  painter.setBrush(colour);
  // The dot is filled and stroked, so its 0.6 radius plus half the 1.8 pen shows at about 1.5.
  painter.drawEllipse(QPointF(12, 17.6), 0.6, 0.6);
  painter.restore();
}

void home(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  enter_grid(painter, box, colour);
  QPainterPath roof;
  roof.moveTo(3, 12);
  roof.lineTo(12, 4);
  roof.lineTo(21, 12);
  painter.drawPath(roof);
  painter.drawPolyline(QPolygonF({{6, 10}, {6, 20}, {18, 20}, {18, 10}}));
  painter.drawRect(QRectF(10, 14, 4, 6));
  painter.restore();
}

void notice(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  enter_grid(painter, box, colour);
  QPainterPath horn;
  horn.moveTo(4, 9.5);
  horn.lineTo(9, 9.5);
  horn.lineTo(17, 4.5);
  horn.lineTo(17, 19.5);
  horn.lineTo(9, 14.5);
  horn.lineTo(4, 14.5);
  horn.closeSubpath();
  // The horn body is both filled and stroked; the brush stays set, but lines drawn later are not
  // filled.
  painter.setBrush(colour);
  painter.drawPath(horn);
  painter.drawLine(QPointF(7, 14.5), QPointF(9, 20));
  painter.drawLine(QPointF(20, 9), QPointF(20, 15));
  painter.restore();
}

void search(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  enter_grid(painter, box, colour);
  painter.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawEllipse(QPointF(10.5, 10.5), 6, 6);
  // The handle starts at (15, 15), just outside the lens rim at about (14.74, 14.74).
  painter.drawLine(QPointF(15, 15), QPointF(20, 20));
  painter.restore();
}

void ticket(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  enter_grid(painter, box, colour);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(3, 6, 18, 12), 1.5, 1.5);
  QPainterPath notches;
  notches.addEllipse(QPointF(3, 12), 2.2, 2.2);
  notches.addEllipse(QPointF(21, 12), 2.2, 2.2);
  // Subtracting radius-2.2 circles centred on the short sides cuts a half-round notch into each
  // end.
  painter.drawPath(shape.subtracted(notches));
  painter.setPen(QPen(colour, 1.4, Qt::DotLine));
  painter.drawLine(QPointF(15, 7.5), QPointF(15, 16.5));
  painter.restore();
}

void train(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  enter_grid(painter, box, colour);
  painter.drawRoundedRect(QRectF(5.5, 3, 13, 15), 3, 3);
  painter.drawLine(QPointF(5.5, 11), QPointF(18.5, 11));
  painter.setBrush(colour);
  painter.drawEllipse(QPointF(9, 14.5), 0.9, 0.9);
  painter.drawEllipse(QPointF(15, 14.5), 0.9, 0.9);
  // The legs splay from the body's bottom at y 18 out to x 5.5 and 18.5.
  painter.drawLine(QPointF(8, 18), QPointF(5.5, 21.5));
  painter.drawLine(QPointF(16, 18), QPointF(18.5, 21.5));
  painter.restore();
}

}  // namespace make_assets::icons
