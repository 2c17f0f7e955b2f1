// slot3.jpg: a cartoon penguin in a red scarf riding a yellow snowboard across white, with
// the illustrator's watermark line along the bottom.

#include "paint.h"
#include "penguin.h"
#include "pictures.h"

namespace make_assets {
namespace {

const QColor kScarfRed(0xe0, 0x26, 0x2b);
const QColor kOutline(0x15, 0x19, 0x24);

// Round caps and joins keep the outline's ends and corners soft at every width. 2.6 is the usual
// stroke.
QPen ink(qreal width = 2.6) {
  return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void draw_board(QPainter& p) {
  QPainterPath board;
  // The deck is in penguin units. Its ends curl up, its bottom edge lies on y 115, and its top
  // sags from 101 to 104.
  board.moveTo(-62, 104);
  board.cubicTo(-72, 104, -74, 114, -64, 115);
  board.lineTo(56, 115);
  board.cubicTo(68, 115, 70, 103, 60, 101);
  board.cubicTo(30, 106, -30, 106, -62, 104);
  const QBrush fill = linear_gradient(
      {0, 101}, {0, 115}, {{0, QColor(0xff, 0xe0, 0x3a)}, {1, QColor(0xf5, 0xb8, 0x10)}});
  p.setPen(ink(3));
  p.setBrush(fill);
  p.drawPath(board);
  p.setPen(QPen(QColor(0xe0, 0x8a, 0x00), 2.2, Qt::SolidLine, Qt::RoundCap));
  // This darker stripe comes after the fill and outline, so it lies on top of both.
  p.drawLine(QPointF(-40, 110), QPointF(36, 110));
}

// The scarf's free ends stream out behind the rider; drawn before the body.
void draw_scarf_tails(QPainter& p) {
  p.setPen(ink());
  p.setBrush(kScarfRed);
  QPainterPath upper;
  // Both tails start at the neck, around x -24 to -26, and stream left to about x -88. The body
  // drawn later hides their roots.
  upper.moveTo(-24, 47);
  upper.cubicTo(-50, 40, -62, 52, -88, 40);
  upper.lineTo(-84, 52);
  upper.cubicTo(-62, 62, -48, 54, -26, 58);
  upper.closeSubpath();
  p.drawPath(upper);
  QPainterPath lower;
  lower.moveTo(-26, 55);
  lower.cubicTo(-46, 62, -58, 76, -80, 72);
  lower.lineTo(-74, 82);
  lower.cubicTo(-54, 86, -44, 72, -24, 64);
  lower.closeSubpath();
  p.drawPath(lower);
  p.setPen(QPen(QColor(0xff, 0xd6, 0xd6), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(-60, 47.5), QPointF(-66, 51));
  p.drawLine(QPointF(-52, 70), QPointF(-57, 75));
}

void draw_scarf_wrap(QPainter& p) {
  QPainterPath band;
  band.moveTo(-35, 45);
  band.quadTo(0, 55, 35, 45);
  band.lineTo(36, 56);
  band.quadTo(0, 66, -36, 56);
  band.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(kScarfRed);
  p.drawPath(band);
  p.save();
  // The clip keeps the stripes inside the band. save and restore keep the clip from reaching later
  // drawing.
  p.setClipPath(band);
  p.setPen(QPen(QColor(0xb0, 0x12, 0x1a), 3, Qt::SolidLine, Qt::FlatCap));
  for (const qreal x : {-22.0, -8.0, 6.0, 20.0}) p.drawLine(QPointF(x, 40), QPointF(x + 5, 70));
  p.restore();
  p.setPen(ink());
  p.setBrush(Qt::NoBrush);
  // The outline is stroked last so it covers the stripes' clipped ends.
  p.drawPath(band);
}

void draw_speed_lines(QPainter& p) {
  p.setPen(QPen(QColor(0x9c, 0xc8, 0xea), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(-92, 56), QPointF(-80, 56));
  p.drawLine(QPointF(-96, 72), QPointF(-80, 72));
  p.drawLine(QPointF(-90, 88), QPointF(-80, 88));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xd8, 0xea, 0xf7));
  Dice dice(7);
  for (int i = 0; i < 16; ++i) {
    // The puffs gather behind the board's tail, x from -84 to -64 and y from 109 to 123.
    const qreal x = -84 + dice.between(0, 20), y = 116 + dice.between(-7, 7);
    p.drawEllipse(QPointF(x, y), dice.between(2, 5.5), dice.between(2, 5.5));
  }
}

void draw_watermark(QPainter& p) {
  p.setFont(font(kHei, 26));
  p.setPen(QColor(0xb4, 0xb4, 0xb4));
  // The watermark is drawn in image pixels before any transform, in rows 968 to 1008 of the
  // 1024-row canvas.
  p.drawText(QRectF(0, 968, 876, 40), Qt::AlignCenter,
             QString::fromUtf8("@冰原小画铺  ·  原创插画，转载请注明出处"));
}

}  // namespace

QImage draw_board_rider() {
  QImage image = canvas(876, 1024, Qt::white);
  QPainter p(&image);
  smooth(p);
  draw_watermark(p);
  // From here on, coordinates are penguin units: the origin is at (436, 262), 4.35 pixels a unit.
  // For example, the board's bottom at y 115 lands near pixel row 762 before rotation.
  p.translate(436, 262);
  p.scale(4.35, 4.35);
  soft_shadow(p, QRectF(-84, 118, 168, 18), QColor(0x6a, 0x8a, 0xa8, 70));
  draw_speed_lines(p);
  // The rotations stack about the origin. The board tilts by 17 degrees, and the rider, after a
  // 2-unit shift down, tilts a further 4.
  p.rotate(-17);
  draw_board(p);
  p.translate(0, 2);
  p.rotate(-4);
  draw_scarf_tails(p);
  PenguinPose pose;
  pose.left_flipper = 62;
  pose.right_flipper = 28;
  pose.gaze = {2.4, -0.4};
  draw_penguin(p, {}, pose);
  // The wrap comes after the penguin so the band lies over its neck.
  draw_scarf_wrap(p);
  return image;
}

}  // namespace make_assets
