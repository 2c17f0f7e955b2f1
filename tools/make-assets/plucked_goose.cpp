// slot5.jpg: a whole plucked raw goose lying on its back on white, the way a butcher's
// shop photographs it: pale skin with goose bumps, drumsticks up, long neck to the side.

#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace make_assets {
namespace {

const QColor kSkin(0xf6, 0xd9, 0xca);
const QColor kSkinLight(0xfd, 0xef, 0xe2);
const QColor kSkinShade(0xd2, 0x9b, 0x86);
const QColor kSkinYellow(0xf1, 0xd8, 0xb9);

// One radial skin shade for every raw part: lightest at the given point, turning yellow and then
// red towards the edge of the radius.
QBrush skin(QPointF light, qreal radius) {
  const QBrush fill = radial_gradient(
      light, radius, {{0, kSkinLight}, {0.45, kSkin}, {0.8, kSkinYellow}, {1, kSkinShade}});
  return fill;
}

// One closed outline of the breast that starts and ends at (200, 400), on the neck side.
QPainterPath body_shape() {
  QPainterPath body;
  body.moveTo(200, 400);
  body.cubicTo(230, 290, 420, 250, 560, 300);
  body.cubicTo(660, 335, 700, 420, 680, 480);
  body.cubicTo(655, 560, 520, 610, 380, 600);
  body.cubicTo(260, 590, 180, 510, 200, 400);
  return body;
}

// A drumstick: a round meaty part that narrows into the bare shank of the bone.
QPainterPath leg_shape(QPointF hip, QPointF knuckle) {
  // at(t, side) is the point a fraction t of the way from hip to knuckle, pushed side units along
  // the unit normal. For the far leg, along is (115, -155) and 193 long, so across is about (0.80,
  // 0.60).
  const QPointF along = knuckle - hip;
  const QPointF across = QPointF(-along.y(), along.x()) / std::hypot(along.x(), along.y());
  auto at = [&](qreal t, qreal side) { return hip + along * t + across * side; };
  QPainterPath leg;
  // The width goes from 60 at the hip down to about 14 on the shank; past the knuckle, t 1.12
  // swells it to 26 for the knob, and the last curve rounds the meat back behind the hip at t
  // -0.22.
  leg.moveTo(at(0, 60));
  leg.cubicTo(at(0.3, 78), at(0.55, 62), at(0.72, 20));
  leg.cubicTo(at(0.8, 14), at(0.92, 14), at(1, 15));
  leg.cubicTo(at(1.12, 26), at(1.12, -26), at(1, -15));
  leg.cubicTo(at(0.92, -14), at(0.8, -14), at(0.72, -20));
  leg.cubicTo(at(0.55, -62), at(0.3, -78), at(0, -60));
  leg.cubicTo(at(-0.22, -50), at(-0.22, 50), at(0, 60));
  return leg;
}

void draw_leg(QPainter& p, QPointF hip, QPointF knuckle, bool far) {
  const QPainterPath leg = leg_shape(hip, knuckle);
  // The far leg's outline is darkened more (125 against 110), so it reads as further back.
  p.setPen(QPen(kSkinShade.darker(far ? 125 : 110), 2));
  p.setBrush(skin(hip + (knuckle - hip) * 0.3 + QPointF(-25, -15), 150));
  p.drawPath(leg);
  // The cut joint at the end of the drumstick.
  const QPointF tip = knuckle + (knuckle - hip) * 0.08;
  // The tip lies 8 % beyond the knuckle: for the far leg, (690, 205) + (115, -155) × 0.08 =
  // (699.2, 192.6). A pale cut face with a smaller, darker centre goes over the shank end.
  p.setPen(QPen(QColor(0xd8, 0xb0, 0x96), 2));
  p.setBrush(QColor(0xfb, 0xf1, 0xe4));
  p.drawEllipse(tip, 18, 16);
  p.setBrush(QColor(0xe7, 0xb9, 0xa4));
  p.drawEllipse(tip, 7, 6);
}

void draw_neck(QPainter& p) {
  QPainterPath neck;
  neck.moveTo(236, 352);
  neck.cubicTo(150, 330, 90, 380, 80, 470);
  neck.cubicTo(76, 520, 92, 560, 120, 590);
  neck.lineTo(160, 566);
  neck.cubicTo(136, 530, 130, 490, 140, 450);
  neck.cubicTo(150, 410, 190, 400, 226, 430);
  neck.closeSubpath();
  p.setPen(QPen(kSkinShade, 2));
  p.setBrush(skin(QPointF(120, 430), 150));
  p.drawPath(neck);
  p.setPen(QPen(kSkinShade, 2.5, Qt::SolidLine, Qt::RoundCap));
  // Five creases 24 px apart, from y 440 down to 536, each slanting 6 px down and drifting right.
  for (int i = 0; i < 5; ++i) {
    const qreal y = 440 + i * 24;
    p.drawLine(QPointF(94 + i * 2, y), QPointF(128 + i * 3, y + 6));
  }
  p.setBrush(QColor(0xe9, 0xb0, 0x9c));
  p.drawEllipse(QPointF(140, 578), 22, 13);
}

void draw_goose_bumps(QPainter& p, const QPainterPath& area, int count, std::uint32_t seed) {
  p.save();
  // Points are drawn over the whole bounding rectangle, so the clip keeps only those inside the
  // shape; restore removes the clip again.
  p.setClipPath(area, Qt::IntersectClip);
  p.setPen(Qt::NoPen);
  const QRectF bounds = area.boundingRect();
  Dice dice(seed);
  for (int i = 0; i < count; ++i) {
    // Each bump takes three draws from dice, in the order x, y, radius: a faint dark dot, then a
    // small light spot up and to the left of it.
    const QPointF at(dice.between(bounds.left(), bounds.right()),
                     dice.between(bounds.top(), bounds.bottom()));
    const qreal radius = dice.between(1.4, 2.6);
    p.setBrush(QColor(0xc4, 0x85, 0x70, 55));
    p.drawEllipse(at, radius, radius);
    p.setBrush(QColor(255, 250, 244, 120));
    p.drawEllipse(at + QPointF(-0.8, -0.8), radius * 0.45, radius * 0.45);
  }
  p.restore();
}

// The folded wing along the flank: upper arm, then the forearm folded back to its tip.
void draw_wing(QPainter& p) {
  QPainterPath wing;
  wing.moveTo(262, 440);
  wing.cubicTo(300, 420, 350, 440, 360, 480);
  wing.cubicTo(400, 490, 470, 500, 520, 530);
  wing.cubicTo(490, 560, 400, 570, 330, 560);
  wing.cubicTo(280, 556, 240, 520, 240, 480);
  wing.cubicTo(240, 460, 248, 448, 262, 440);
  p.setPen(QPen(kSkinShade, 2.5));
  p.setBrush(skin(QPointF(320, 470), 170));
  p.drawPath(wing);
  p.setPen(QPen(kSkinShade, 2, Qt::SolidLine, Qt::RoundCap));
  QPainterPath fold;
  fold.moveTo(290, 520);
  fold.cubicTo(340, 520, 420, 520, 480, 532);
  p.drawPath(fold);
  draw_goose_bumps(p, wing, 160, 29);
}

void draw_body(QPainter& p) {
  const QPainterPath body = body_shape();
  p.setPen(QPen(kSkinShade, 2.5));
  p.setBrush(skin(QPointF(380, 360), 330));
  p.drawPath(body);
  // The bumps go on before the keel line and its shine, so those lie on top.
  draw_goose_bumps(p, body, 1300, 17);
  // The breastbone's ridge and the shine along it.
  p.setPen(QPen(QColor(0xdc, 0xa8, 0x92), 3, Qt::SolidLine, Qt::RoundCap));
  QPainterPath keel;
  keel.moveTo(260, 360);
  keel.cubicTo(340, 320, 460, 310, 560, 330);
  p.drawPath(keel);
  soft_shadow(p, QRectF(300, 300, 220, 60), QColor(255, 255, 255, 150));
}

}  // namespace

QImage draw_plucked_goose() {
  QImage image = canvas(800, 800, Qt::white);
  QPainter p(&image);
  smooth(p);
  // Together the three steps scale by 1.08 about (410, 400), which lands on the canvas centre
  // (400, 400); e.g. x 200 becomes 400 + (200 − 410) × 1.08 = 173.2.
  p.translate(400, 400);
  p.scale(1.08, 1.08);
  p.translate(-410, -400);
  // Back to front: shadow, far leg, neck, body, wing over the body, and the near leg last, on top.
  soft_shadow(p, QRectF(110, 540, 640, 110), QColor(0x60, 0x50, 0x48, 110));
  draw_leg(p, QPointF(575, 360), QPointF(690, 205), true);
  draw_neck(p);
  draw_body(p);
  draw_wing(p);
  draw_leg(p, QPointF(520, 395), QPointF(600, 205), false);
  // The painter is ended before add_grain works on the pixels.
  p.end();
  add_grain(image, 2, 55);
  return image;
}

}  // namespace make_assets
