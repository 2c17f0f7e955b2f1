#include "preview/picture_box.h"

#include <QPainter>
#include <QScreen>

#include "app/controls/style.h"
#include "app/model/properties.h"
#include "preview/animation_player.h"
#include "preview/decode_handoff.h"
#include "preview/scaling.h"

namespace cp {
namespace {

std::uint32_t to_rgb(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red() << 16 | colour.green() << 8 | colour.blue());
}

decode::Bytes view(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

QImage to_image(decode::Picture picture) {
  QImage image(picture.width, picture.height, QImage::Format_RGBA8888);
  for (int y = 0; y < picture.height; ++y) {
    const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) * 4;
    std::copy_n(picture.rgba.data() + row, static_cast<std::size_t>(picture.width) * 4, image.scanLine(y));
  }
  return image;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  background_rgb_ = to_rgb(resolve_colour(colour_value(kButtonFace)));
  // Every pixel comes from paintEvent; children (slots, prompt characters) paint over it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// A decoding still under way is waited for; the animation player stops its worker.
PictureBox::~PictureBox() {
  if (decoding_.valid()) decoding_.wait();
}

void PictureBox::apply(int property, const Value& value) {
  namespace p = prop::picture_box;
  switch (property) {
    case p::kBackground: background_rgb_ = to_rgb(resolve_colour(as_int(value))); break;
    case p::kPicture: set_picture(as_text(value)); break;
    case p::kDisplayMode: {
      const auto mode = static_cast<DisplayMode>(as_int(value));
      if (mode == mode_) return;
      mode_ = mode;
      break;
    }
    case p::kAnimation: {
      animate_ = as_int(value) != 0;
      if (decode::recognise(view(bytes_)) == decode::Format::Gif) decode_picture();
      break;
    }
    default: return;  // no box of the program has a border
  }
  update();
}

void PictureBox::set_picture(std::string bytes) {
  bytes_ = std::move(bytes);
  decode_picture();
}

void PictureBox::decode_picture() {
  if (decoding_.valid()) decoding_.wait();
  animation_.reset();  // stops a running animation before its picture goes
  still_.reset();
  rendered_ = QImage();
  if (auto decoded = claim_decoded(bytes_, animate_)) {
    std::promise<decode::Result> ready;
    ready.set_value(std::move(*decoded));
    decoding_ = ready.get_future();
    return;
  }
  decoding_ = std::async(std::launch::async, [bytes = bytes_, animate = animate_] {
    return decode::decode(view(bytes), animate);
  });
}

void PictureBox::take_decoded() {
  if (!decoding_.valid()) return;
  auto result = decoding_.get();
  auto* decoded = std::get_if<decode::Decoded>(&result);
  if (!decoded) return;  // the box shows its background alone
  if (decoded->animation) {
    animation_ = std::make_unique<AnimationPlayer>(std::move(decoded->animation), [this] {
      QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
    });
  } else {
    still_ = std::move(decoded->still);
  }
}

QImage PictureBox::render(const decode::Picture& picture) const {
  const Placed placed = place_picture(mode_, width(), height(), picture.width, picture.height);
  if (placed.width <= 0 || placed.height <= 0) return {};
  const decode::Picture opaque =
      picture.has_alpha ? decode::over_background(picture, background_rgb_) : picture;
  if (placed.width == picture.width && placed.height == picture.height) return to_image(opaque);
  // A smooth stretch on a true-colour display, nearest pixels on a display of 16 bits or less.
  const bool smooth = !screen() || screen()->depth() > 16;
  return to_image(smooth ? scale_averaging(opaque, placed.width, placed.height)
                         : scale_nearest(opaque, placed.width, placed.height));
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgb(background_rgb_));
  take_decoded();
  decode::Picture frame;
  const decode::Picture* picture = nullptr;
  if (animation_) {
    animation_->start();  // the first paint starts the animation
    frame = animation_->frame();
    picture = &frame;
  } else if (still_) {
    picture = &*still_;
  }
  if (!picture) return;
  const bool stale = animation_ || rendered_for_size_ != size() || rendered_for_mode_ != mode_ ||
                     rendered_for_background_ != background_rgb_ || rendered_.isNull();
  if (stale) {
    rendered_ = render(*picture);
    rendered_for_size_ = size();
    rendered_for_mode_ = mode_;
    rendered_for_background_ = background_rgb_;
  }
  const Placed placed = place_picture(mode_, width(), height(), picture->width, picture->height);
  if (!rendered_.isNull()) painter.drawImage(placed.x, placed.y, rendered_);
}

}  // namespace cp
