// slot6.jpg: a head-and-shoulders portrait in the manner of an ID photograph: a man in a
// dark suit and tie against a blue backdrop. Painted from simple shapes; nobody in
// particular.

#include "paint.h"
#include "pictures.h"

namespace make_assets {
namespace {

const QColor kSkin(0xe8, 0xc0, 0x9e);
const QColor kSkinShade(0xc4, 0x8f, 0x6d);
const QColor kSkinLight(0xf6, 0xdc, 0xc4);
const QColor kHair(0x1d, 0x1a, 0x19);
const QColor kSuit(0x24, 0x28, 0x31);

QBrush skin(QPointF light, qreal radius) {
  const QBrush fill =
      radial_gradient(light, radius, {{0, kSkinLight}, {0.6, kSkin}, {1, kSkinShade}});
  return fill;
}

void draw_backdrop(QPainter& p) {
  const QBrush blue = linear_gradient(
      {0, 0}, {0, 550}, {{0, QColor(0x55, 0xa2, 0xec)}, {1, QColor(0x2a, 0x78, 0xcc)}});
  // The blue covers the whole 410 × 550 canvas; the faint white soft_shadow lightens the area
  // behind the head.
  p.fillRect(QRectF(0, 0, 410, 550), blue);
  soft_shadow(p, QRectF(40, 60, 330, 380), QColor(255, 255, 255, 45));
}

void draw_suit(QPainter& p) {
  QPainterPath jacket;
  // The jacket runs from x -10 to 420, past both canvas edges, so no backdrop shows at the sides
  // below the shoulders.
  jacket.moveTo(-10, 550);
  jacket.cubicTo(-4, 470, 40, 448, 110, 430);
  jacket.cubicTo(140, 422, 160, 404, 170, 392);
  jacket.lineTo(240, 392);
  jacket.cubicTo(250, 404, 270, 422, 300, 430);
  jacket.cubicTo(370, 448, 414, 470, 420, 550);
  jacket.closeSubpath();
  const QBrush cloth = linear_gradient(
      {0, 400}, {410, 550}, {{0, kSuit.lighter(150)}, {0.5, kSuit}, {1, kSuit.darker(140)}});
  // This NoPen also serves the shirt, tie, lapels and collar drawn after it.
  p.setPen(Qt::NoPen);
  p.setBrush(cloth);
  p.drawPath(jacket);
  QPainterPath shirt;
  shirt.moveTo(166, 394);
  shirt.lineTo(244, 394);
  shirt.lineTo(228, 470);
  shirt.lineTo(205, 520);
  shirt.lineTo(182, 470);
  shirt.closeSubpath();
  p.setBrush(QColor(0xf4, 0xf6, 0xf8));
  p.drawPath(shirt);
  // The tie goes over the shirt: a knot from y 412 to 432, then a blade that widens to x 222 and
  // ends in a point at (205, 550), the bottom edge.
  QPainterPath tie;
  tie.moveTo(194, 412);
  tie.lineTo(216, 412);
  tie.lineTo(212, 432);
  tie.lineTo(222, 520);
  tie.lineTo(205, 550);
  tie.lineTo(188, 520);
  tie.lineTo(198, 432);
  tie.closeSubpath();
  const QBrush silk = linear_gradient(
      {190, 0}, {222, 0}, {{0, QColor(0x8a, 0x14, 0x22)}, {1, QColor(0x5c, 0x0a, 0x14)}});
  p.setBrush(silk);
  p.drawPath(tie);
  // Lapels, a shade lighter than the jacket, meeting below the knot.
  p.setBrush(kSuit.lighter(125));
  p.drawPolygon(
      QPolygonF({{166, 396}, {140, 440}, {160, 452}, {150, 470}, {200, 540}, {182, 470}}));
  p.drawPolygon(
      QPolygonF({{244, 396}, {270, 440}, {250, 452}, {260, 470}, {210, 540}, {228, 470}}));
  // Two white collar points that meet at (205, 420) over the knot; they are drawn last so they sit
  // on the lapels.
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({{168, 392}, {205, 420}, {186, 438}}));
  p.drawPolygon(QPolygonF({{242, 392}, {205, 420}, {224, 438}}));
}

void draw_neck_and_ears(QPainter& p) {
  // This NoPen is still set when draw_portrait fills the face and draw_hair fills the hair, so
  // neither gets an outline.
  p.setPen(Qt::NoPen);
  // Neck and ears come before the face so it hides the top of the neck and the inner part of each
  // ear: ears centred at x 124 and 286, just inside the face's widest points at 122 and 288.
  p.setBrush(skin(QPointF(190, 360), 70));
  p.drawRect(QRectF(168, 320, 74, 90));
  soft_shadow(p, QRectF(160, 320, 90, 50), QColor(0x8a, 0x5a, 0x40, 140));
  for (const qreal x : {124.0, 286.0}) {
    p.setBrush(skin(QPointF(x, 250), 30));
    p.drawEllipse(QPointF(x, 258), 14, 26);
  }
}

// A closed outline, mirrored about x 205, from the forehead at (205, 140) down round the chin.
QPainterPath face_shape() {
  QPainterPath face;
  face.moveTo(205, 140);
  face.cubicTo(262, 140, 290, 185, 288, 250);
  face.cubicTo(286, 300, 270, 330, 240, 352);
  face.cubicTo(222, 364, 188, 364, 170, 352);
  face.cubicTo(140, 330, 124, 300, 122, 250);
  face.cubicTo(120, 185, 148, 140, 205, 140);
  return face;
}

void draw_hair(QPainter& p) {
  QPainterPath hair;
  // Out over the crown first, then back along a hairline at y 166 to 184 and down to ear height,
  // so the fill is a band that leaves the forehead open.
  hair.moveTo(120, 250);
  hair.cubicTo(108, 180, 130, 118, 205, 112);
  hair.cubicTo(280, 108, 304, 170, 290, 250);
  hair.cubicTo(286, 222, 282, 196, 270, 184);
  hair.cubicTo(230, 192, 180, 178, 160, 166);
  hair.cubicTo(146, 186, 132, 208, 128, 250);
  hair.closeSubpath();
  const QBrush sheen =
      linear_gradient({140, 110}, {260, 200}, {{0, kHair.lighter(200)}, {0.4, kHair}, {1, kHair}});
  p.setBrush(sheen);
  p.drawPath(hair);
  p.setPen(QPen(kHair.lighter(260), 1.2));
  p.drawLine(QPointF(168, 128), QPointF(160, 166));  // the parting
  p.setPen(Qt::NoPen);
}

void draw_features(QPainter& p) {
  p.setPen(QPen(QColor(0x2a, 0x20, 0x1c), 7, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(154, 222), QPointF(190, 218));
  p.drawLine(QPointF(220, 218), QPointF(256, 222));
  // Eyes at 205 ∓ 33, mirrored about the face's middle; each lid starts 1 unit further out and
  // bends higher (control y 232 against 234), so it lines the top of the white.
  for (const qreal x : {172.0, 238.0}) {
    QPainterPath eye;
    eye.moveTo(x - 17, 246);
    eye.quadTo(x, 234, x + 17, 246);
    eye.quadTo(x, 255, x - 17, 246);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf7, 0xf3, 0xee));
    p.drawPath(eye);
    p.setBrush(QColor(0x3a, 0x2a, 0x22));
    p.drawEllipse(QPointF(x, 245.5), 7, 7);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x + 2.4, 243), 1.8, 1.8);
    p.setPen(QPen(QColor(0x3a, 0x28, 0x20), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath lid;
    lid.moveTo(x - 18, 246);
    lid.quadTo(x, 232, x + 18, 246);
    p.drawPath(lid);
  }
  // A soft shadow down the nose ridge and a curve for its tip; the shadow under the mouth gives
  // the lower lip.
  soft_shadow(p, QRectF(196, 250, 22, 52), QColor(0xb0, 0x7a, 0x5a, 90));
  p.setPen(QPen(kSkinShade.darker(115), 2.2, Qt::SolidLine, Qt::RoundCap));
  QPainterPath nose;
  nose.moveTo(190, 294);
  nose.quadTo(205, 304, 220, 294);
  p.drawPath(nose);
  p.setPen(QPen(QColor(0xa4, 0x62, 0x52), 3.2, Qt::SolidLine, Qt::RoundCap));
  QPainterPath mouth;
  mouth.moveTo(182, 326);
  mouth.quadTo(205, 331, 228, 326);
  p.drawPath(mouth);
  soft_shadow(p, QRectF(188, 334, 34, 10), QColor(0xc0, 0x80, 0x66, 110));
}

}  // namespace

QImage draw_portrait() {
  QImage image = canvas(410, 550, Qt::white);
  QPainter p(&image);
  smooth(p);
  draw_backdrop(p);
  draw_suit(p);
  draw_neck_and_ears(p);
  p.setBrush(skin(QPointF(185, 230), 150));
  p.drawPath(face_shape());
  // Shade on the cheek at the viewer's right, painted before the hair so the hair stays on top.
  soft_shadow(p, QRectF(250, 200, 60, 150), QColor(0xa0, 0x68, 0x48, 70));
  draw_hair(p);
  draw_features(p);
  p.end();
  add_grain(image, 4, 606);
  return image;
}

}  // namespace make_assets
