// slot9.jpg: a plain cartoon drawing of a black-and-white penguin sitting on white, with a
// yellow beak and yellow feet stretched out in front.

#include "paint.h"
#include "penguin.h"
#include "pictures.h"

namespace make_assets {
namespace {

const QColor kYellow(0xff, 0xcc, 0x1a);

// Seated, the feet point at the viewer: two flat ovals in front of the belly.
void draw_front_feet(QPainter& p, const PenguinLook& look) {
  p.setPen(QPen(look.outline, look.outline_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(look.feet);
  for (const qreal side : {-1.0, 1.0}) {
    QPainterPath foot;
    foot.setFillRule(Qt::WindingFill);
    foot.addEllipse(QPointF(side * 17, 99), 13, 6.5);
    for (const qreal toe : {-7.0, 0.0, 7.0})
      foot.addEllipse(QPointF(side * 17 + toe, 103), 4.2, 3.6);
    p.drawPath(foot.simplified());
  }
}

}  // namespace

QImage draw_seated_penguin() {
  QImage image = canvas(313, 375, Qt::white);
  QPainter p(&image);
  smooth(p);
  p.translate(156.5, 46);
  p.scale(2.65, 2.65);
  soft_shadow(p, QRectF(-52, 93, 104, 20), QColor(0, 0, 0, 60));
  PenguinLook look;
  look.back = QColor(0x1c, 0x1c, 0x1e);
  look.beak = kYellow;
  look.feet = kYellow;
  look.outline = QColor(0x0a, 0x0a, 0x0a);
  look.outline_width = 3.0;
  look.blush = false;
  PenguinPose pose;
  pose.left_flipper = 12;
  pose.right_flipper = 6;
  pose.feet = false;
  pose.gaze = {1.2, 0.6};
  draw_penguin(p, look, pose);
  draw_front_feet(p, look);
  return image;
}

}  // namespace make_assets
