// slot2.png: a rendered-looking penguin chick, all grey down and big eyes, with a piece of
// its eggshell still on its head, sitting in the snow by the sea. Soft gradients and no
// outlines stand in for the lighting of a 3D render.

#include <cmath>
#include <vector>

#include "paint.h"
#include "penguin.h"
#include "pictures.h"

namespace make_assets {
namespace {

// The horizon at y 196 and the shore at 272 split the canvas: sky above, a 76-pixel band of sea,
// then snow.
constexpr int kWidth = 372;
constexpr int kHeight = 494;
constexpr qreal kHorizon = 196;
constexpr qreal kShore = 272;

void draw_sky_and_sea(QPainter& p) {
  const QBrush sky = linear_gradient(
      {0, 0}, {0, kHorizon}, {{0, QColor(0x8e, 0xc9, 0xf2)}, {1, QColor(0xe6, 0xf4, 0xfd)}});
  p.fillRect(QRectF(0, 0, kWidth, kHorizon), sky);
  // A pale, translucent soft shadow, partly off the top edge, serves as glare in the sky.
  soft_shadow(p, QRectF(230, -60, 220, 200), QColor(255, 255, 240, 150));
  // A far iceberg on the horizon.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf4, 0xfa, 0xff));
  p.drawPolygon(QPolygonF({{18, kHorizon}, {40, 168}, {62, 162}, {78, 174}, {96, kHorizon}}));
  p.setBrush(QColor(0xc6, 0xdd, 0xf0));
  // The darker right face is drawn over part of the same outline.
  p.drawPolygon(QPolygonF({{62, 162}, {78, 174}, {96, kHorizon}, {66, kHorizon}}));
  const QBrush sea = linear_gradient(
      {0, kHorizon}, {0, kShore}, {{0, QColor(0x1f, 0x5f, 0xa6)}, {1, QColor(0x4f, 0xa8, 0xdc)}});
  p.fillRect(QRectF(0, kHorizon, kWidth, kShore - kHorizon), sea);
  Dice dice(21);
  p.setBrush(QColor(255, 255, 255, 90));
  for (int i = 0; i < 34; ++i) {
    const qreal y = dice.between(kHorizon + 4, kShore - 6);
    // Streaks lengthen toward the shore. At y 200 a streak is at most 6 + 4 × 0.35 = 7.4 long; at
    // y 266, up to 6 + 70 × 0.35 = 30.5.
    const qreal length = 6 + (y - kHorizon) * 0.35 * dice.unit();
    // x starts at -10, so some streaks enter from the left edge.
    p.drawRoundedRect(QRectF(dice.between(-10, kWidth), y, length, 1.6), 0.8, 0.8);
  }
}

void draw_snow(QPainter& p) {
  QPainterPath drift;
  // The drift's top edge rises and falls around the shore line, then closes along the canvas's
  // bottom.
  drift.moveTo(0, kShore - 6);
  drift.cubicTo(90, kShore - 22, 160, kShore + 6, 250, kShore - 12);
  drift.cubicTo(300, kShore - 22, 340, kShore - 8, kWidth, kShore - 14);
  drift.lineTo(kWidth, kHeight);
  drift.lineTo(0, kHeight);
  drift.closeSubpath();
  const QBrush snow = linear_gradient({0, kShore - 20}, {0, kHeight},
                                      {{0, QColor(0xfb, 0xfd, 0xff)},
                                       {0.4, QColor(0xe9, 0xf2, 0xfb)},
                                       {1, QColor(0xd2, 0xe3, 0xf3)}});
  p.setPen(Qt::NoPen);
  p.setBrush(snow);
  p.drawPath(drift);
  soft_shadow(p, QRectF(-60, 380, 220, 70), QColor(0xb7, 0xcf, 0xe8, 120));
  soft_shadow(p, QRectF(250, 330, 200, 60), QColor(0xb7, 0xcf, 0xe8, 110));
  Dice dice(5);
  p.setBrush(Qt::white);
  for (int i = 0; i < 40; ++i) {
    p.drawEllipse(QPointF(dice.between(0, kWidth), dice.between(kShore, kHeight)), 1.1, 1.1);
  }
}

// How far a ray from centre runs inside the shape, found by halving the step.
qreal reach(const QPainterPath& shape, QPointF centre, QPointF direction) {
  // The centre must lie inside the shape, and the ray must leave it. Otherwise the doubling never
  // ends.
  qreal inside = 0, outside = 1;
  while (shape.contains(centre + direction * outside)) outside *= 2;
  // Doubling brackets the edge, and 20 halvings narrow it. For example, with an edge at 30 units,
  // outside grows to 32, and the search settles just below 30, to within 32 / 2^20.
  for (int i = 0; i < 20; ++i) {
    const qreal middle = (inside + outside) / 2;
    (shape.contains(centre + direction * middle) ? inside : outside) = middle;
  }
  return inside;
}

// A soft edge of down: the outline pushed in and out in many small rounded waves.
QPainterPath fluffy(const QPainterPath& shape, QPointF centre, qreal amplitude, int waves) {
  std::vector<QPointF> points;
  // Four points a wave put sin(angle × waves) at 0, 1, 0, -1 in turn: a crest and a trough per
  // wave.
  const int steps = waves * 4;
  for (int i = 0; i < steps; ++i) {
    const qreal angle = 2 * M_PI * i / steps;
    const QPointF direction(std::cos(angle), std::sin(angle));
    // The factor 0.7 + 0.3 sin 7θ scales each bump between 0.4 and 1 times the amplitude, so the
    // waves are uneven.
    const qreal bump = amplitude * std::sin(angle * waves) * (0.7 + 0.3 * std::sin(angle * 7));
    points.push_back(centre + direction * (reach(shape, centre, direction) + bump));
  }
  // Through the midpoints, with the points themselves as control points: no corners.
  QPainterPath edge;
  // Starting at the midpoint between the last and first points lets the final step close the loop
  // with the same smooth curve as every other step.
  edge.moveTo((points.back() + points.front()) / 2);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const QPointF& next = points[(i + 1) % points.size()];
    edge.quadTo(points[i], (points[i] + next) / 2);
  }
  edge.closeSubpath();
  return edge;
}

QPainterPath chick_shape() {
  QPainterPath shape;
  // Winding fill makes the overlap of head and body count as inside. simplified then merges them
  // into one outline that reach can follow.
  shape.setFillRule(Qt::WindingFill);
  shape.addEllipse(QPointF(0, 32), 30, 30);
  shape.addEllipse(QPointF(0, 70), 41, 33);
  return shape.simplified();
}

void draw_down(QPainter& p) {
  // (0, 58) lies inside both ellipses, so every ray finds the edge. 44 waves give 176 points.
  const QPainterPath body = fluffy(chick_shape(), QPointF(0, 58), 1.1, 44);
  const QBrush light = radial_gradient(QPointF(-16, 40), 80,
                                       {{0, QColor(0xf2, 0xf4, 0xf7)},
                                        {0.55, QColor(0xb9, 0xc1, 0xcb)},
                                        {1, QColor(0x7f, 0x88, 0x95)}});
  p.setPen(Qt::NoPen);
  p.setBrush(light);
  p.drawPath(body);
  for (const qreal side : {-1.0, 1.0}) {
    QPainterPath flipper;
    flipper.addEllipse(QPointF(0, 0), 7, 16);
    QTransform place;
    place.translate(side * 38, 66);
    // The angle's sign follows the side, so the two flippers splay outward as mirror images.
    place.rotate(side * -24);
    const QBrush shade = radial_gradient(
        QPointF(side * 36, 60), 20, {{0, QColor(0xc8, 0xcf, 0xd7)}, {1, QColor(0x86, 0x8f, 0x9b)}});
    p.setBrush(shade);
    // The flipper is moved into place before fluffing, and its placed centre is the fluff centre,
    // which lies inside it.
    p.drawPath(fluffy(place.map(flipper), QPointF(side * 38, 66), 0.8, 14));
  }
}

// The black cap of the head with a white mask around the eyes.
void draw_face(QPainter& p) {
  QPainterPath cap;
  cap.addEllipse(QPointF(0, 31), 29, 29);
  QPainterPath lower;
  lower.addRect(QRectF(-40, 40, 80, 40));
  // Only the part of the cap above y 40 stays.
  cap = cap.subtracted(lower);
  QPainterPath mask;
  // Winding fill lets the two eye patches and the bridge between them merge into one mask when
  // simplified.
  mask.setFillRule(Qt::WindingFill);
  mask.addEllipse(QPointF(-12, 33), 14, 15);
  mask.addEllipse(QPointF(12, 33), 14, 15);
  mask.addRect(QRectF(-16, 34, 32, 12));
  mask = mask.simplified();
  const QBrush dark = radial_gradient(
      QPointF(-10, 10), 40, {{0, QColor(0x5a, 0x60, 0x6b)}, {1, QColor(0x1b, 0x1d, 0x22)}});
  p.setBrush(dark);
  // The mask is cut out of the cap, then filled in white on its own.
  p.drawPath(fluffy(cap, QPointF(0, 26), 0.7, 30).subtracted(mask));
  const QBrush white =
      radial_gradient(QPointF(-6, 30), 26, {{0, Qt::white}, {1, QColor(0xd9, 0xdf, 0xe8)}});
  p.setBrush(white);
  p.drawPath(mask);
}

void draw_big_eyes(QPainter& p) {
  for (const qreal side : {-1.0, 1.0}) {
    // The eyes at ±11.5 sit inside the mask's patches at ±12.
    const QPointF centre(side * 11.5, 33);
    const QBrush iris = radial_gradient(centre + QPointF(0, 2), 9,
                                        {{0, QColor(0x4a, 0x32, 0x24)},
                                         {0.7, QColor(0x15, 0x10, 0x0e)},
                                         {1, QColor(0x05, 0x05, 0x06)}});
    p.setBrush(iris);
    p.drawEllipse(centre, 8, 9.2);
    p.setBrush(Qt::white);
    // A large highlight at the upper right and a faint small one at the lower left.
    p.drawEllipse(centre + QPointF(2.6, -3.2), 2.9, 3.2);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(centre + QPointF(-2.6, 3.6), 1.3, 1.3);
    // A pink blush centred at x ±22, below and outside each eye.
    soft_shadow(p, QRectF(side * 22 - 6, 42, 12, 7), QColor(0xff, 0x8a, 0x9a, 150));
  }
  QPainterPath beak;
  beak.moveTo(-4.5, 42);
  beak.cubicTo(-3, 39.5, 3, 39.5, 4.5, 42);
  beak.cubicTo(3, 46, 1, 48.5, 0, 48.5);
  beak.cubicTo(-1, 48.5, -3, 46, -4.5, 42);
  const QBrush horn = linear_gradient(
      {0, 40}, {0, 49}, {{0, QColor(0x55, 0x55, 0x5e)}, {1, QColor(0x1a, 0x1a, 0x1e)}});
  p.setBrush(horn);
  p.drawPath(beak);
}

void draw_feet(QPainter& p) {
  p.setBrush(QColor(0x5d, 0x5a, 0x62));
  // The feet at y 102 reach just under the body's lowest point at 103. They are drawn first so the
  // down covers their tops.
  for (const qreal side : {-1.0, 1.0}) p.drawEllipse(QPointF(side * 15, 102), 9, 4.2);
}

// The broken top of the egg, worn like a hat.
void draw_eggshell(QPainter& p) {
  p.save();
  p.translate(3, 4);
  p.rotate(14);
  QPainterPath shell;
  shell.moveTo(-21, 4);
  shell.cubicTo(-21, -14, -10, -22, 0, -22);
  shell.cubicTo(10, -22, 21, -14, 21, 4);
  const qreal teeth[] = {0, 5, -1, 6, 0, 4, -2, 5, 0};
  // Nine steps of 42 / 9 ≈ 4.67 run from x 21 to -21, each dropped by its teeth entry to make a
  // broken rim. teeth[8] is 0, so the last point is (-21, 4), where the path began.
  for (int i = 0; i < 9; ++i) shell.lineTo(21 - (i + 1) * 42.0 / 9, 4 - teeth[i]);
  shell.closeSubpath();
  // The shadow is drawn before the shell, so it shows only around the rim.
  soft_shadow(p, QRectF(-24, -2, 48, 14), QColor(0, 0, 0, 90));
  const QBrush light = radial_gradient(
      QPointF(-8, -14), 30,
      {{0, Qt::white}, {0.6, QColor(0xfa, 0xf3, 0xe3)}, {1, QColor(0xd8, 0xc8, 0xa8)}});
  p.setBrush(light);
  p.drawPath(shell);
  p.setBrush(QColor(0xc9, 0xae, 0x86, 150));
  Dice dice(3);
  for (int i = 0; i < 9; ++i) {
    p.drawEllipse(QPointF(dice.between(-14, 14), dice.between(-17, -2)), 0.9, 0.8);
  }
  p.restore();
}

}  // namespace

QImage draw_chick_on_snow() {
  QImage image = canvas(kWidth, kHeight, Qt::white);
  QPainter p(&image);
  smooth(p);
  draw_sky_and_sea(p);
  draw_snow(p);
  // From here on, coordinates are chick units: the origin is at (186, 150), half the canvas's
  // width, with 2.9 pixels a unit. For example, the feet at y 102 land near pixel row 446.
  p.translate(186, 150);
  p.scale(2.9, 2.9);
  soft_shadow(p, QRectF(-50, 92, 100, 22), QColor(0x5d, 0x7d, 0xa4, 130));
  p.setPen(Qt::NoPen);
  draw_feet(p);
  draw_down(p);
  draw_face(p);
  draw_big_eyes(p);
  draw_eggshell(p);
  // The painter is ended before add_grain changes the image's pixels.
  p.end();
  add_grain(image, 3, 2023);
  return image;
}

}  // namespace make_assets
