#include "qt/runtime/render.h"

#include <QImage>
#include <QWidget>

#include <bit>
#include <utility>
#include <vector>

#include "qt/preview/picture_box.h"

namespace cp {
namespace {

bool finish_decoding(QWidget& widget, double scale) {
  bool finished = true;
  if (auto* box = qobject_cast<PictureBox*>(&widget)) finished = box->finish_decoding(scale);
  for (auto* box : widget.findChildren<PictureBox*>()) {
    finished = box->finish_decoding(scale) && finished;
  }
  return finished;
}

// Qt's 32-bit RGB holds a pixel as the word 0xFFRRGGBB, in memory B, G, R, FF on the
// little-endian machines the program runs on; the picture's order is R, G, B, FF.
void to_rgba_order(std::vector<std::uint8_t>& pixels) {
  static_assert(std::endian::native == std::endian::little);
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
}

}  // namespace

std::optional<decode::Picture> render_widget(QWidget& widget, double scale) {
  if (!finish_decoding(widget, scale)) return std::nullopt;
  const QSize size(qRound(widget.width() * scale), qRound(widget.height() * scale));
  decode::Picture picture{.width = size.width(), .height = size.height(), .has_alpha = false};
  picture.rgba.resize(static_cast<std::size_t>(size.width()) * size.height() * 4);
  {
    // Painted straight into the picture's pixels, in the format of a window's backing store on
    // a 24-bit X screen: glyph edges are blended with the same rounding as there, so the
    // picture has the very pixels that the window shows.
    QImage image(picture.rgba.data(), size.width(), size.height(), size.width() * 4,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(scale);
    widget.render(&image, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  to_rgba_order(picture.rgba);
  return picture;
}

}  // namespace cp
