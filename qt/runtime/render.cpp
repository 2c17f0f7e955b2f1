#include "qt/runtime/render.h"

#include <new>

#include <QImage>
#include <QWidget>

#include "core/picture/pixel_order.h"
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

Rendering render_widget(QWidget& widget, double scale) {
  if (!finish_decoding(widget, scale)) return RenderFailure::PictureNotPrepared;
  const QSize size(qRound(widget.width() * scale), qRound(widget.height() * scale));
  decode::Picture picture{.width = size.width(), .height = size.height(), .has_alpha = false};
  try {
    // White, as Qt's 32-bit RGB holds it: what no widget paints stays white.
    picture.rgba.assign(static_cast<std::size_t>(size.width()) * size.height() * 4, 0xFF);
  } catch (const std::bad_alloc&) {
    return RenderFailure::OutOfMemory;
  }
  {
    // Painted straight into the picture's pixels, in the format of a window's backing store on
    // a 24-bit X screen: glyph edges are blended with the same rounding as there, so the
    // picture has the very pixels that the window shows.
    QImage image(picture.rgba.data(), size.width(), size.height(), size.width() * 4,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    widget.render(&image, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  // Qt's 32-bit RGB is the display order.
  swap_pixel_order(picture.rgba);
  return picture;
}

}  // namespace cp
