#include "paint.h"
#include "penguin.h"
#include "pictures.h"

namespace make_assets {

QImage draw_crested_penguin() {
  QImage image = canvas(1024, 683, Qt::white);
  QPainter p(&image);
  smooth(p);
  p.scale(1024 / 110.0, 1024 / 110.0);
  p.translate(55, 5);
  draw_penguin(p, {}, {});
  return image;
}

}  // namespace make_assets
