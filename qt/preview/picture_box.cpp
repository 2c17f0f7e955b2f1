#include "qt/preview/picture_box.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>

#include <algorithm>

#include "qt/controls/frame.h"

namespace cp {
namespace {

std::uint32_t to_rgb(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red() << 16 | colour.green() << 8 | colour.blue());
}

// The picture's pixels as an image, not copied: the image is made again whenever the pixels
// change, before it is drawn. It has the backing store's format, so drawing it copies rows.
QImage to_image(const PixelsView& pixels, qreal ratio) {
  QImage image(pixels.bgrx.data(), pixels.width, pixels.height, pixels.width * 4,
               QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  return image;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent, DecodeQueue& pipeline)
    : QWidget(parent),
      picture_(
          pipeline, [this] { return look(); }, [this] { update(); }),
      background_(QApplication::palette().color(QPalette::Button)) {
  // Every pixel comes from paintEvent; children (slots, prompt characters) paint over it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::set_background(const QColor& colour) {
  if (colour == background_) return;
  background_ = colour;
  update();
}

void PictureBox::set_display_mode(DisplayMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  update();
}

void PictureBox::set_border_style(int style) {
  style = std::clamp(style, 0, 5);
  if (style == border_style_) return;
  border_style_ = style;
  update();
}

QRect PictureBox::client_rect() const {
  const int frame = frame_width(border_style_);
  return rect().adjusted(frame, frame, -frame, -frame);
}

// The look that the box is painted in now: prepared for the screen's device pixel ratio and
// for 1, the export's; a smooth stretch on a true-colour display, nearest pixels on 16 bits or
// less.
Look PictureBox::look() const {
  const QRect client = client_rect();
  Look look{.mode = mode_,
            .width = std::max(client.width(), 0),
            .height = std::max(client.height(), 0),
            .background_rgb = to_rgb(background_),
            .scaling = !screen() || screen()->depth() > 16 ? Scaling::Averaging : Scaling::Nearest,
            .ratios = {1.0}};
  if (devicePixelRatioF() != 1.0) look.ratios.insert(look.ratios.begin(), devicePixelRatioF());
  return look;
}

const QImage& PictureBox::image_of(const BoxDrawing& drawing, qreal ratio) {
  if (drawing.version != image_version_ || drawing.pixels.bgrx.data() != image_pixels_ ||
      image_.devicePixelRatio() != ratio) {
    image_ = to_image(drawing.pixels, ratio);
    image_version_ = drawing.version;
    image_pixels_ = drawing.pixels.bgrx.data();
  }
  return image_;
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  draw_frame(painter, rect(), border_style_, palette());
  const QRect client = client_rect();
  painter.fillRect(client, background_);
  painter.setClipRect(client);
  // The pixels a unit of what is painted on: while the widget is rendered into a picture the
  // device's own ratio still reports the screen's, but the painter's transform says the truth.
  const qreal ratio = painter.deviceTransform().m11();
  const BoxDrawing drawing = picture_.drawing(ratio);
  if (drawing.pixels.empty()) return;
  const QPoint at = client.topLeft() + QPoint(drawing.place.x, drawing.place.y);
  if (drawing.exact) return painter.drawImage(at, image_of(drawing, ratio));
  painter.drawImage(QRect(at, QSize(drawing.place.width, drawing.place.height)),
                    image_of(drawing, 1));
}

}  // namespace cp
