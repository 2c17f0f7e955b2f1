#include "paint.h"
#include "penguin.h"
#include "pictures.h"

namespace make_assets {

QImage draw_portrait() {
  QImage image = canvas(410, 550, Qt::white);
  QPainter p(&image);
  smooth(p);
  p.scale(410 / 110.0, 410 / 110.0);
  p.translate(55, 5);
  draw_penguin(p, {}, {});
  return image;
}

}  // namespace make_assets
