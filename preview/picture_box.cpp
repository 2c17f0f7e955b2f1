/*
 * set_picture decodes undecoded bytes on a QtConcurrent worker, and show_decoded then points
 * still_ into the decoded result and may start an AnimationPlayer. paintEvent fills the background
 * and draws either the still or the animation's current frame, reusing rendered_ until the size or
 * ratio changes; the setters clear it through forget_rendering. A replaced watcher is disconnected
 * first, so a late result never overwrites a newer picture.
 */
#include "preview/picture_box.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

#include "preview/picture/prepare.h"

namespace cp {
namespace {

std::uint32_t to_rgb(const QColor& colour) {
  // Packs the 8-bit channels as 0xRRGGBB; for example, red 255, green 128 and blue 0 give
  // 0xFF8000.
  return static_cast<std::uint32_t>(colour.red() << 16 | colour.green() << 8 | colour.blue());
}

QImage to_image(const decode::Picture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_RGBA8888);
  // The source is read as packed rows of width × 4 bytes, each copied into the image's own
  // scanline.
  const auto row_bytes = static_cast<std::size_t>(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(picture.rgba.data() + static_cast<std::size_t>(y) * row_bytes, row_bytes,
                image.scanLine(y));
  }
  return image;
}

const decode::Decoded* decoded_of(const SharedPicture& picture) {
  const decode::Result* result = picture.decoded();
  // Null both for an undecoded picture and for one whose decoding failed.
  return result ? std::get_if<decode::Decoded>(result) : nullptr;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), background_(QApplication::palette().color(QPalette::Button)) {
  // Every pixel comes from paintEvent; children (slots, prompt characters) paint over it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// A decoding under way finishes on its own; its result is dropped. The animation player stops
// its worker.
PictureBox::~PictureBox() {
  if (decoding_) decoding_->disconnect(this);
}

void PictureBox::set_picture(SharedPicture picture) {
  animation_.reset();  // stops a running animation before its picture goes
  // still_ points into the old picture_'s result, so it is cleared before picture_ is replaced.
  still_ = nullptr;
  forget_rendering();
  // A decoding of the previous picture may still finish; disconnecting it keeps that result from
  // replacing this picture.
  if (decoding_) decoding_->disconnect(this);
  decoding_.reset();
  picture_ = std::move(picture);
  update();
  // An already decoded or empty picture is shown at once, without a worker.
  if (picture_.decoded() || picture_.empty()) return show_decoded(picture_);
  decoding_ = std::make_unique<QFutureWatcher<SharedPicture>>();
  connect(decoding_.get(), &QFutureWatcherBase::finished, this, [this] {
    // decoding_ is reset only after show_decoded has taken its result.
    show_decoded(decoding_->result());
    decoding_.reset();
  });
  // The worker captures its own SharedPicture object rather than reading picture_.
  decoding_->setFuture(QtConcurrent::run([picture = picture_] { return picture.decode(); }));
}

void PictureBox::finish_decoding() {
  if (!decoding_) return;
  // Disconnecting first keeps the finished signal from showing the same result a second time.
  decoding_->disconnect(this);
  decoding_->waitForFinished();
  const SharedPicture decoded = decoding_->result();
  decoding_.reset();
  show_decoded(decoded);
}

void PictureBox::show_decoded(const SharedPicture& picture) {
  picture_ = picture;
  const decode::Decoded* decoded = decoded_of(picture_);
  still_ = decoded ? &decoded->still : nullptr;  // else the box shows its background alone
  // The animation starts only while animate_ is on; set_animate starts it later otherwise.
  if (decoded && decoded->animation && animate_) start_animation();
  update();
}

void PictureBox::start_animation() {
  const decode::Decoded* decoded = decoded_of(picture_);
  if (!decoded || !decoded->animation) return;
  animation_ = std::make_unique<AnimationPlayer>(
      decoded->animation->replay(),
      [this] {
        // This runs on the player's thread, so update() is queued to run on the widget's thread.
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
      },
      animation_wait_);
}

void PictureBox::set_background(const QColor& colour) {
  // An unchanged colour keeps the cached rendering.
  if (colour == background_) return;
  background_ = colour;
  forget_rendering();
  update();
}

void PictureBox::set_display_mode(DisplayMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  forget_rendering();
  update();
}

void PictureBox::set_animate(bool animate) {
  if (animate == animate_) return;
  animate_ = animate;
  // Turning animation off drops the player; turning it on builds a new one, if the decoded result
  // has an animation.
  animation_.reset();
  if (animate_) start_animation();
  forget_rendering();
  update();
}

QImage PictureBox::render(const decode::Picture& picture, qreal ratio) const {
  // A smooth stretch on a true-colour display, nearest pixels on a display of 16 bits or less.
  const Scaling scaling =
      !screen() || screen()->depth() > 16 ? Scaling::Averaging : Scaling::Nearest;
  const Prepared prepared =
      prepare_picture(picture, mode_, width(), height(), to_rgb(background_), ratio, scaling);
  // An empty QImage means nothing is drawn, and paintEvent then shows the background alone.
  if (prepared.pixels.rgba.empty()) return {};
  QImage image = to_image(prepared.pixels);
  image.setDevicePixelRatio(ratio);
  return image;
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  decode::Picture frame;
  const decode::Picture* picture = still_;
  if (animation_) {
    animation_->start();  // the first paint starts the animation
    frame = animation_->frame();
    picture = &frame;
  }
  if (!picture) return;
  const qreal ratio = painter.device()->devicePixelRatioF();
  // An animation's frame changes between paints, so it is always rendered afresh; a still is
  // rendered again only when the size or ratio has changed or a setter has cleared rendered_.
  const bool stale = animation_ || rendered_.isNull() || rendered_for_size_ != size() ||
                     rendered_for_ratio_ != ratio;
  if (stale) {
    rendered_ = render(*picture, ratio);
    rendered_for_size_ = size();
    rendered_for_ratio_ = ratio;
  }
  // The position comes from the placement in widget units; the device pixel ratio set on rendered_
  // makes Qt draw it at that size.
  const Placed placed = place_picture(mode_, width(), height(), picture->width, picture->height);
  if (!rendered_.isNull()) painter.drawImage(placed.x, placed.y, rendered_);
}

}  // namespace cp
