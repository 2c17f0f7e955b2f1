/*
 * Paints one cartoon penguin in its own units, x 0 being the middle line, from colour and pose
 * settings. draw_penguin works back to front (feet, flippers, body, white belly and face, blush,
 * eyes, beak), so each later shape hides the roots of the earlier ones. The shape builders return
 * fresh paths in fixed units; only the flippers move, turned about the shoulder point. Save and
 * restore hand the caller's pen and brush back unchanged.
 */
#include "penguin.h"

#include <QTransform>

#include "paint.h"

namespace make_assets {
namespace {

const QPointF kShoulder(33, 47);
const QPointF kEye(11, 31);

// An outline_width of zero or less gives no pen at all; scale thins it for small parts, e.g. 2.6 ×
// 0.7 = 1.82 units round the beak.
QPen outline_pen(const PenguinLook& look, qreal scale = 1.0) {
  if (look.outline_width <= 0) return Qt::NoPen;
  QPen pen(look.outline, look.outline_width * scale);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

// The bright centre sits up and to the left of the head at (-14, 22), and the 95-unit radius
// reaches past the bottom of the body, so the back darkens towards the lower right.
QBrush back_brush(const PenguinLook& look) {
  const QBrush shine =
      radial_gradient(QPointF(-14, 22), 95,
                      {{0, look.back.lighter(175)}, {0.45, look.back}, {1, look.back.darker(140)}});
  return shine;
}

QBrush belly_brush(const PenguinLook& look) {
  const QBrush shade = radial_gradient(
      QPointF(-8, 52), 62, {{0, look.belly}, {0.7, look.belly}, {1, look.belly.darker(118)}});
  return shade;
}

// Only the x ≥ 0 half is written out, from the top of the head at (0, 0) round to the bottom at
// (0, 101); symmetric builds the whole outline from it.
QPainterPath body() {
  QPainterPath half;
  half.moveTo(0, 0);
  half.cubicTo(22, 0, 35, 14, 35, 33);
  half.cubicTo(35, 44, 44, 58, 43, 76);
  half.cubicTo(42, 93, 24, 101, 0, 101);
  return symmetric(half);
}

QPainterPath face_and_belly() {
  QPainterPath half;
  half.moveTo(0, 40);
  half.cubicTo(18, 40, 31, 54, 31, 72);
  half.cubicTo(31, 89, 18, 97, 0, 97);
  QPainterPath belly = symmetric(half);
  QPainterPath face;
  face.setFillRule(Qt::WindingFill);
  // The eye patches sit 0.5 units further out and 2 lower than the pupils at kEye, and the
  // rectangle bridges them; WindingFill with simplified makes the overlaps one outline before the
  // union with the belly.
  face.addEllipse(kEye + QPointF(0.5, 2), 13, 14);
  face.addEllipse(QPointF(-kEye.x() - 0.5, kEye.y() + 2), 13, 14);
  face.addRect(QRectF(-14, 32, 28, 14));
  return belly.united(face.simplified());
}

QPainterPath right_flipper(qreal raised_degrees) {
  QPainterPath flipper;
  flipper.moveTo(29, 43);
  flipper.cubicTo(42, 49, 50, 65, 52, 79);
  flipper.cubicTo(53, 85, 48, 86, 45, 82);
  flipper.cubicTo(39, 74, 32, 64, 29, 58);
  flipper.closeSubpath();
  // Qt applies the last call first, so points move to the shoulder origin, turn and move back,
  // swinging the flipper about (33, 47). On a y-down canvas, minus the angle lifts the hanging tip
  // outwards.
  QTransform turn;
  turn.translate(kShoulder.x(), kShoulder.y());
  turn.rotate(-raised_degrees);
  turn.translate(-kShoulder.x(), -kShoulder.y());
  return turn.map(flipper);
}

QPainterPath left_flipper(qreal raised_degrees) { return mirrored(right_flipper(raised_degrees)); }

QPainterPath right_foot() {
  QPainterPath foot;
  foot.setFillRule(Qt::WindingFill);
  foot.addEllipse(QPointF(15, 100), 10, 5.5);
  // Three toes along the lower edge of the foot; the middle one sits 1.5 lower and reaches y
  // 108.8.
  for (const qreal x : {8.0, 15.0, 22.0})
    foot.addEllipse(QPointF(x, x == 15.0 ? 105 : 103.5), 3.8, 3.8);
  return foot.simplified();
}

void draw_eyes(QPainter& p, const PenguinPose& pose) {
  for (const qreal side : {-1.0, 1.0}) {
    const QPointF centre(side * kEye.x(), kEye.y());
    if (pose.eyes == Eyes::Open) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x10, 0x12, 0x18));
      const QPointF pupil = centre + pose.gaze;
      p.drawEllipse(pupil, 5.2, 6.6);
      p.setBrush(Qt::white);
      p.drawEllipse(pupil + QPointF(1.9, -2.4), 1.9, 2.1);
      p.drawEllipse(pupil + QPointF(-1.8, 2.6), 0.9, 0.9);
    } else {
      QPen lid(QColor(0x10, 0x12, 0x18), 2.4, Qt::SolidLine, Qt::RoundCap);
      p.setPen(lid);
      p.setBrush(Qt::NoBrush);
      QPainterPath arc;
      // Happy puts the control point 6 units above the ends, so the lid arches up; Closed puts it
      // 4 below, into a sag.
      const qreal bend = pose.eyes == Eyes::Happy ? -6 : 4;
      arc.moveTo(centre + QPointF(-5, 1));
      arc.quadTo(centre + QPointF(0, 1 + bend), centre + QPointF(5, 1));
      p.drawPath(arc);
    }
  }
}

void draw_beak(QPainter& p, const PenguinLook& look) {
  QPainterPath beak;
  beak.moveTo(-8, 39);
  beak.cubicTo(-6, 34, 6, 34, 8, 39);
  beak.cubicTo(6, 44, 2, 47.5, 0, 47.5);
  beak.cubicTo(-2, 47.5, -6, 44, -8, 39);
  const QBrush fill =
      linear_gradient({0, 34}, {0, 48}, {{0, look.beak.lighter(125)}, {1, look.beak.darker(115)}});
  p.setPen(outline_pen(look, 0.7));
  p.setBrush(fill);
  p.drawPath(beak);
  p.setPen(QPen(look.beak.darker(160), 1.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(-5, 41), QPointF(5, 41));
}

}  // namespace

void draw_penguin(QPainter& p, const PenguinLook& look, const PenguinPose& pose) {
  p.save();
  const QPen pen = outline_pen(look);
  // Feet go first so the body covers their tops.
  if (pose.feet) {
    p.setPen(pen);
    p.setBrush(look.feet);
    p.drawPath(right_foot());
    p.drawPath(mirrored(right_foot()));
  }
  p.setPen(pen);
  p.setBrush(back_brush(look));
  p.drawPath(right_flipper(pose.right_flipper));
  p.drawPath(left_flipper(pose.left_flipper));
  p.drawPath(body());
  p.setPen(Qt::NoPen);
  p.setBrush(belly_brush(look));
  p.drawPath(face_and_belly());
  if (look.blush) {
    for (const qreal side : {-1.0, 1.0}) {
      soft_shadow(p, QRectF(side * 19 - 5.5, 39, 11, 6), QColor(0xff, 0x7a, 0x8c, 170));
    }
  }
  draw_eyes(p, pose);
  draw_beak(p, look);
  p.restore();
}

}  // namespace make_assets
