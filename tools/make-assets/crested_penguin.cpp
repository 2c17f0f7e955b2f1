// slot7.jpg: the stand-in for a wildlife photograph: a crested penguin, yellow plumes
// flaring over its red eye, striding across a rock with a bone in its beak, the sea out of
// focus behind it.

#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace make_assets {
namespace {

// Size of the finished picture; the sea is first painted at half of it.
constexpr int kWidth = 1024;
constexpr int kHeight = 683;

// The background is painted small and blurred, then enlarged: the look of a long lens.
QImage out_of_focus_sea() {
  // Half size: 512 × 341, since 683 / 2 truncates.
  QImage sea = canvas(kWidth / 2, kHeight / 2, Qt::white);
  QPainter p(&sea);
  smooth(p);
  const QBrush sky = linear_gradient(
      {0, 0}, {0, 90}, {{0, QColor(0xb4, 0xc8, 0xd8)}, {1, QColor(0xd8, 0xe3, 0xea)}});
  // The sky fills the top 90 rows, the water the rest from y 90.
  p.fillRect(QRectF(0, 0, 512, 90), sky);
  const QBrush water = linear_gradient(
      {0, 90}, {0, 342}, {{0, QColor(0x2d, 0x5e, 0x7e)}, {1, QColor(0x4f, 0x86, 0xa3)}});
  p.fillRect(QRectF(0, 90, 512, 252), water);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x3a, 0x3c, 0x40));
  // A dark headland on the horizon, from x 330 to the right edge.
  p.drawPolygon(
      QPolygonF({{330, 92}, {360, 70}, {400, 76}, {450, 62}, {512, 80}, {512, 96}, {330, 96}}));
  Dice dice(71);
  // Seventy flecks of white foam, each a flat ellipse with an alpha between 30 and 110, scattered
  // over the water rows 96 to 300.
  for (int i = 0; i < 70; ++i) {
    const qreal y = dice.between(96, 300);
    p.setBrush(QColor(255, 255, 255, static_cast<int>(dice.between(30, 110))));
    p.drawEllipse(QPointF(dice.between(0, 512), y), dice.between(4, 12), dice.between(1.5, 3));
  }
  p.end();
  // Blurring at half size touches a quarter of the pixels, and the twofold enlargement widens and
  // softens the blur further.
  return blurred(sea, 4).scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The rock's top contour across the full width; outline and fill both use it, so they follow the
// same line.
QPainterPath rock_edge() {
  QPainterPath edge;
  edge.moveTo(0, 470);
  edge.cubicTo(140, 440, 260, 500, 420, 492);
  edge.cubicTo(560, 486, 650, 470, 760, 488);
  edge.cubicTo(860, 504, 950, 470, 1024, 480);
  return edge;
}

// The contour closed down to both bottom corners, giving the rock's area.
QPainterPath rock_shape() {
  QPainterPath rock = rock_edge();
  rock.lineTo(1024, 683);
  rock.lineTo(0, 683);
  rock.closeSubpath();
  return rock;
}

void draw_rock(QPainter& p) {
  const QPainterPath rock = rock_shape();
  // The pale stroke is shifted down 2 pixels and drawn before the fill, which covers most of it
  // and leaves only a thin light rim just above the edge.
  p.setPen(QPen(QColor(0xb4, 0xac, 0xa0), 5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(rock_edge().translated(0, 2));
  const QBrush stone = linear_gradient({0, 450}, {0, 683},
                                       {{0, QColor(0x8a, 0x82, 0x7a)},
                                        {0.3, QColor(0x66, 0x5e, 0x57)},
                                        {1, QColor(0x3a, 0x35, 0x31)}});
  p.setPen(Qt::NoPen);
  p.setBrush(stone);
  p.drawPath(rock);
  p.save();
  // Clipping to the rock keeps the speckles scattered from y 440 from showing above the contour.
  p.setClipPath(rock);
  Dice dice(404);
  for (int i = 0; i < 900; ++i) {
    const QPointF at(dice.between(0, kWidth), dice.between(440, kHeight));
    // Truncation gives a whole number; zero picks the light fleck, anything else the dark one.
    const int shade = static_cast<int>(dice.between(0, 2));
    p.setBrush(shade ? QColor(0x2e, 0x2a, 0x27, 60) : QColor(0xb0, 0xa8, 0x9c, 50));
    p.drawEllipse(at, dice.between(2, 9), dice.between(1, 5));
  }
  for (int i = 0; i < 40; ++i) {  // lichen
    // Two of every three lichen spots are ochre, every third is greenish.
    p.setBrush(i % 3 ? QColor(0xc8, 0xa0, 0x3c, 150) : QColor(0xa8, 0xb4, 0x6a, 150));
    p.drawEllipse(QPointF(dice.between(0, kWidth), dice.between(480, 640)), dice.between(3, 9),
                  dice.between(2, 5));
  }
  p.setPen(QPen(QColor(0x26, 0x22, 0x20, 170), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Seven cracks, each four segments long, every segment stepping 12–40 pixels right and between 6
  // up and 14 down.
  for (int i = 0; i < 7; ++i) {
    QPainterPath crack;
    QPointF at(dice.between(40, 980), dice.between(520, 620));
    crack.moveTo(at);
    for (int k = 0; k < 4; ++k) {
      at += QPointF(dice.between(12, 40), dice.between(-6, 14));
      crack.lineTo(at);
    }
    p.drawPath(crack);
  }
  // Restoring drops the rock clip before anything else is painted.
  p.restore();
}

// Drawn in the head's local frame: translated to (38, 20), where the beak ends, and tilted 14
// degrees anticlockwise.
void draw_bone(QPainter& p) {
  p.save();
  p.translate(38, 20);
  p.rotate(-14);
  const QBrush ivory = linear_gradient(
      {0, -5}, {0, 5}, {{0, QColor(0xfb, 0xf6, 0xea)}, {1, QColor(0xc9, 0xbc, 0xa0)}});
  p.setPen(QPen(QColor(0x9a, 0x8c, 0x72), 0.5));
  p.setBrush(ivory);
  QPainterPath bone;
  // Winding fill and simplified() merge the bar and the four end circles into one outline, so the
  // thin pen does not trace their inner overlaps.
  bone.setFillRule(Qt::WindingFill);
  bone.addRoundedRect(QRectF(-20, -2.6, 40, 5.2), 2, 2);
  for (const qreal x : {-20.0, 20.0}) {
    bone.addEllipse(QPointF(x, -2.8), 3.6, 3.6);
    bone.addEllipse(QPointF(x, 2.8), 3.6, 3.6);
  }
  p.drawPath(bone.simplified());
  p.restore();
}

// The penguin's side-on outline in its local frame, roughly x −32 to 33 and y 2 to 102, facing +x
// with the head at the top.
QPainterPath side_body() {
  QPainterPath body;
  body.moveTo(10, 2);
  body.cubicTo(22, 2, 27, 12, 25, 22);
  body.cubicTo(24, 30, 29, 40, 31, 55);
  body.cubicTo(33, 75, 26, 92, 10, 98);
  body.cubicTo(0, 102, -16, 100, -24, 94);
  body.cubicTo(-32, 80, -28, 55, -18, 36);
  body.cubicTo(-12, 26, -8, 12, -4, 6);
  body.cubicTo(0, 2, 5, 2, 10, 2);
  return body;
}

// The white front patch along the body's forward (right-hand) side.
QPainterPath side_belly() {
  QPainterPath belly;
  belly.moveTo(21, 30);
  belly.cubicTo(28, 42, 32, 62, 28, 80);
  belly.cubicTo(24, 94, 12, 99, 0, 99);
  belly.cubicTo(6, 86, 10, 64, 8, 46);
  belly.cubicTo(8, 38, 14, 32, 21, 30);
  return belly;
}

// Thin golden plumes that start over the eye and fan out backwards past the head.
void draw_crest(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 11; ++i) {
    const qreal fan = (i - 5) * 2.4;
    QPainterPath plume;
    plume.moveTo(19, 7.5);
    plume.quadTo(6, 6 + fan * 0.2, -13 + std::abs(fan) * 0.3, 4 + fan);
    const QColor gold = i % 2 ? QColor(0xff, 0xe0, 0x3a) : QColor(0xe6, 0xb8, 0x12);
    p.setPen(QPen(gold, 0.75, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(plume);
  }
  p.setPen(QPen(QColor(0x1a, 0x1c, 0x22), 0.8, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 7; ++i)
    p.drawLine(QPointF(3 + i * 1.8, 3), QPointF(-1 + i * 2.2, -2.5 + i * 0.3));
}

// Layer order: beak, then the bone over it, then the red eye with its black pupil and white
// highlight, and the crest last so the plumes cross over the eye.
void draw_head_details(QPainter& p) {
  QPainterPath beak;
  beak.moveTo(22, 12);
  beak.cubicTo(30, 12, 36, 15, 39, 20);
  beak.cubicTo(34, 23, 28, 22, 23, 20);
  beak.closeSubpath();
  const QBrush horn = linear_gradient(
      {0, 12}, {0, 22}, {{0, QColor(0xe8, 0x5a, 0x30)}, {1, QColor(0x9c, 0x2c, 0x1a)}});
  p.setPen(Qt::NoPen);
  p.setBrush(horn);
  p.drawPath(beak);
  draw_bone(p);
  p.setBrush(QColor(0xc0, 0x18, 0x18));
  p.drawEllipse(QPointF(15, 11), 2.1, 2.1);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(15.4, 11), 1.0, 1.0);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(15.9, 10.3), 0.45, 0.45);
  draw_crest(p);
}

// Feet first, so the body covers their inner ends; the back foot is turned 18 degrees about (−12,
// 99) to lift it.
void draw_crested_body(QPainter& p) {
  const QColor pink(0xe8, 0x9c, 0xa0);
  p.setPen(Qt::NoPen);
  p.setBrush(pink);
  p.drawEllipse(QPointF(20, 101), 9, 2.6);  // the forward foot, flat on the rock
  p.save();
  p.translate(-12, 99);
  p.rotate(-18);
  p.drawEllipse(QPointF(-6, 0), 9, 2.6);  // the back foot, lifting
  p.restore();
  // The highlight centre sits behind the body's middle, shading the edges almost to black.
  const QBrush sheen = radial_gradient(
      QPointF(-10, 30), 70, {{0, QColor(0x4a, 0x52, 0x60)}, {1, QColor(0x12, 0x14, 0x19)}});
  p.setBrush(sheen);
  p.drawPath(side_body());
  // The gradient runs from x 30 to x 0, so the belly is brightest at the front.
  const QBrush white = linear_gradient(
      {30, 0}, {0, 0}, {{0, QColor(0xfa, 0xfa, 0xf7)}, {1, QColor(0xb8, 0xbd, 0xc4)}});
  p.setBrush(white);
  p.drawPath(side_belly());
  QPainterPath flipper;
  flipper.moveTo(-6, 38);
  flipper.cubicTo(-2, 48, -10, 64, -26, 76);
  flipper.cubicTo(-28, 72, -22, 58, -18, 44);
  flipper.closeSubpath();
  p.setBrush(QColor(0x1c, 0x1f, 0x26));
  p.drawPath(flipper);
  // The head details come last, so beak, bone, eye and crest lie over the body.
  draw_head_details(p);
}

// Radius is 0.7 × 1024 = 716.8; fully clear up to 60 % of it. A corner is about 615 pixels from
// the centre (0.86 of the radius), which gives an alpha of about 58 of the 90 reached at the rim.
void add_vignette(QPainter& p) {
  const QBrush dark = radial_gradient(QPointF(kWidth / 2.0, kHeight / 2.0), kWidth * 0.7,
                                      {{0.6, QColor(0, 0, 0, 0)}, {1, QColor(0, 0, 0, 90)}});
  p.fillRect(QRect(0, 0, kWidth, kHeight), dark);
}

}  // namespace

QImage draw_crested_penguin() {
  // Painting happens in QPainter's premultiplied ARGB format.
  QImage image = out_of_focus_sea().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  smooth(p);
  draw_rock(p);
  // The shadow goes onto the rock before the penguin, so the feet stand over it.
  soft_shadow(p, QRectF(360, 506, 330, 36), QColor(0x10, 0x0c, 0x08, 150));
  // Local y 101, the feet, maps to 62 + 101 × 4.2 ≈ 486 near the rock's top edge, before the
  // clockwise 10-degree tilt leans the penguin forward.
  p.translate(500, 62);
  p.scale(4.2, 4.2);
  p.rotate(10);
  draw_crested_body(p);
  // Back to pixel coordinates, so the vignette covers the whole canvas.
  p.resetTransform();
  add_vignette(p);
  p.end();
  // The painter is ended first because the grain is applied to the image itself.
  add_grain(image, 3, 707);
  return image;
}

}  // namespace make_assets
