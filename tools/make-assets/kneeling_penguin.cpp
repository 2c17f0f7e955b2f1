// support-cartoon.jpg: the penguin gone down on its knees, one flipper over its face —
// "I give up, please" — beside the support window's begging text.

#include "paint.h"
#include "penguin.h"
#include "pictures.h"

namespace make_assets {
namespace {

void draw_sweat_drop(QPainter& p, QPointF at) {
  QPainterPath drop;
  drop.moveTo(at);
  drop.cubicTo(at + QPointF(-5, 9), at + QPointF(-5, 14), at + QPointF(0, 14));
  drop.cubicTo(at + QPointF(5, 14), at + QPointF(5, 9), at);
  p.setPen(QPen(QColor(0x3a, 0x7b, 0xc8), 1.6));
  p.setBrush(QColor(0xbf, 0xe0, 0xff));
  p.drawPath(drop);
}

// The flipper across the eyes, drawn over the face.
void draw_covering_flipper(QPainter& p, const PenguinLook& look) {
  QPainterPath flipper;
  flipper.moveTo(34, 56);
  flipper.cubicTo(26, 40, 8, 26, -16, 24);
  flipper.cubicTo(-24, 24, -24, 33, -16, 35);
  flipper.cubicTo(2, 38, 18, 50, 26, 64);
  flipper.closeSubpath();
  p.setPen(QPen(look.outline, look.outline_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(look.back);
  p.drawPath(flipper);
}

// Knees on the ground: the feet stick out behind, soles up.
void draw_soles(QPainter& p, const PenguinLook& look) {
  p.setPen(QPen(look.outline, look.outline_width));
  p.setBrush(look.feet);
  p.drawEllipse(QPointF(-30, 99), 12, 6);
  p.drawEllipse(QPointF(30, 99), 12, 6);
}

}  // namespace

QImage draw_kneeling_penguin() {
  QImage image = canvas(100, 116, QColor(0xff, 0xf6, 0xf8));
  QPainter p(&image);
  smooth(p);
  p.save();
  p.translate(52, 32);
  p.scale(0.68, 0.68);
  soft_shadow(p, QRectF(-54, 96, 108, 18), QColor(0, 0, 0, 60));
  PenguinLook look;
  look.outline_width = 3.2;
  draw_soles(p, look);
  p.save();
  p.rotate(8);
  p.translate(0, 4);
  PenguinPose pose;
  pose.eyes = Eyes::Closed;
  pose.feet = false;
  pose.left_flipper = 4;
  pose.right_flipper = 0;
  draw_penguin(p, look, pose);
  draw_covering_flipper(p, look);
  p.restore();
  draw_sweat_drop(p, QPointF(-40, -6));
  p.restore();
  p.setFont(font(kHei, 15, true));
  p.setPen(QColor(0x55, 0x55, 0x66));
  p.drawText(QRectF(56, 4, 40, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("orz"));
  return image;
}

}  // namespace make_assets
