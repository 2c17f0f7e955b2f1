#include "paint.h"
#include "penguin.h"
#include "pictures.h"

namespace make_assets {

QImage draw_plucked_goose() {
  QImage image = canvas(800, 800, Qt::white);
  QPainter p(&image);
  smooth(p);
  p.scale(800 / 110.0, 800 / 110.0);
  p.translate(55, 5);
  draw_penguin(p, {}, {});
  return image;
}

}  // namespace make_assets
