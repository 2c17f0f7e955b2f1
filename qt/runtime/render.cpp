#include "qt/runtime/render.h"

#include <QImage>
#include <QWidget>

#include <algorithm>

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

}  // namespace

std::optional<decode::Picture> render_widget(QWidget& widget, double scale) {
  if (!finish_decoding(widget, scale)) return std::nullopt;
  const QSize size(qRound(widget.width() * scale), qRound(widget.height() * scale));
  // The format of a window's backing store on a 24-bit X screen: glyph edges are blended with
  // the same rounding as there, so the picture has the very pixels that the window shows.
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDevicePixelRatio(scale);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  image.convertTo(QImage::Format_RGBX8888);  // the picture's byte order, opaque

  decode::Picture picture{.width = size.width(), .height = size.height(), .has_alpha = false};
  const auto row_bytes = static_cast<std::size_t>(size.width()) * 4;
  picture.rgba.resize(row_bytes * static_cast<std::size_t>(size.height()));
  for (int y = 0; y < size.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    std::uint8_t* target = picture.rgba.data() + static_cast<std::size_t>(y) * row_bytes;
    std::copy_n(row, row_bytes, target);
  }
  return picture;
}

}  // namespace cp
