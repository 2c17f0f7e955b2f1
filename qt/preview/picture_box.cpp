#include "qt/preview/picture_box.h"

#include <QtConcurrent/qtconcurrenttask.h>
#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>

namespace cp {

// What the worker made of a picture for one look.
struct BoxRendering {
  Look look;  // what it was made for
  std::optional<decode::Error> error;
  PreparedSet prepared;
  int picture_width = 0;
  int picture_height = 0;
  bool opaque = false;
  std::unique_ptr<decode::Animation> animation;  // this box's own, at its first image
};

namespace {

using namespace std::chrono_literals;

std::uint32_t to_rgb(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red() << 16 | colour.green() << 8 | colour.blue());
}

QImage to_image(const decode::Picture& picture, qreal ratio) {
  QImage image(picture.width, picture.height, QImage::Format_RGBX8888);
  const auto row_bytes = static_cast<std::size_t>(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(picture.rgba.data() + static_cast<std::size_t>(y) * row_bytes, row_bytes,
                image.scanLine(y));
  }
  image.setDevicePixelRatio(ratio);
  return image;
}

void render_into(BoxRendering& rendering, const SharedPicture& picture, const Look& look,
                 bool animate) {
  const SharedPicture decoded = picture.decode(animate);
  if (const decode::Error* error = decoded.error()) {
    rendering.error = *error;
    return;
  }
  const auto& result = std::get<decode::Decoded>(*decoded.decoded());
  if (result.animation && animate) {
    rendering.animation = result.animation->replay();
    rendering.picture_width = rendering.animation->width();
    rendering.picture_height = rendering.animation->height();
    return;
  }
  rendering.picture_width = result.still.width;
  rendering.picture_height = result.still.height;
  rendering.opaque = !result.still.has_alpha;
  rendering.prepared = prepare_set(result.still, look);
}

// On the worker: the picture decoded (unless it came decoded) and prepared for the look. The
// full-size picture goes when this returns. Nothing thrown leaves: running short of memory
// gives a rendering that says so, or none at all.
std::shared_ptr<BoxRendering> make_rendering(const SharedPicture& picture, const Look& look,
                                             bool animate) noexcept {
  try {
    auto rendering = std::make_shared<BoxRendering>();
    try {
      rendering->look = look;
      render_into(*rendering, picture, look, animate);
    } catch (...) {
      rendering->prepared = {};
      rendering->animation.reset();
      rendering->error = decode::Error::OutOfMemory;
    }
    return rendering;
  } catch (...) {
    return nullptr;
  }
}

bool same_but_ratios(Look a, const Look& b) {
  a.ratios = b.ratios;
  return a == b;
}

// Frame widths of the border styles, the platform's: an edge is 2 pixels, a dialog frame 3, a
// thin edge and a line 1.
int frame_width(int style) {
  constexpr int kWidths[] = {0, 2, 3, 1, 5, 1};
  return style >= 0 && style <= 5 ? kWidths[style] : 0;
}

// A one-pixel ring: the top and left sides in one colour, the bottom and right sides (with the
// corners they share with the others) in the other, as the platform draws its edges.
void draw_ring(QPainter& painter, const QRect& ring, const QColor& top_left,
               const QColor& bottom_right) {
  if (ring.width() <= 0 || ring.height() <= 0) return;
  painter.fillRect(QRect(ring.left(), ring.top(), ring.width() - 1, 1), top_left);
  painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height() - 1), top_left);
  painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), bottom_right);
  painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), bottom_right);
}

// An edge of two rings, inset as it is drawn; returns what lies inside it.
QRect draw_edge(QPainter& painter, QRect area, const QPalette& palette, bool sunken) {
  if (sunken) {
    draw_ring(painter, area, palette.color(QPalette::Dark), palette.color(QPalette::Light));
    area.adjust(1, 1, -1, -1);
    draw_ring(painter, area, palette.color(QPalette::Shadow), palette.color(QPalette::Midlight));
  } else {
    draw_ring(painter, area, palette.color(QPalette::Midlight), palette.color(QPalette::Shadow));
    area.adjust(1, 1, -1, -1);
    draw_ring(painter, area, palette.color(QPalette::Light), palette.color(QPalette::Dark));
  }
  return area.adjusted(1, 1, -1, -1);
}

// A raised dialog frame: a raised edge and one ring of the button face inside it.
QRect draw_dialog_frame(QPainter& painter, const QRect& area, const QPalette& palette) {
  const QRect inside = draw_edge(painter, area, palette, false);
  const QColor face = palette.color(QPalette::Button);
  draw_ring(painter, inside, face, face);
  return inside.adjusted(1, 1, -1, -1);
}

void draw_prepared(QPainter& painter, const QRect& client, const Prepared& prepared,
                   const QImage& image) {
  if (image.isNull()) return;
  painter.drawImage(client.topLeft() + QPoint(prepared.placed.x, prepared.placed.y), image);
}

// A preparation for another look, stretched to where the new look places the picture, until
// the worker has prepared the picture for it.
void draw_stretched(QPainter& painter, const QRect& client, const Look& look, int picture_width,
                    int picture_height, const QImage& image) {
  if (image.isNull()) return;
  Placed placed = place_picture(look.mode, look.width, look.height, picture_width, picture_height);
  if (look.mode == DisplayMode::TopLeft) {
    placed.width = std::min(placed.width, look.width);
    placed.height = std::min(placed.height, look.height);
  }
  const QRect target(client.topLeft() + QPoint(placed.x, placed.y),
                     QSize(placed.width, placed.height));
  painter.drawImage(target, image);
}

}  // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), background_(QApplication::palette().color(QPalette::Button)) {
  // Every pixel comes from paintEvent; children (slots, prompt characters) paint over it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// A rendering under way finishes on its own and its result is dropped. The animation player
// stops its worker.
PictureBox::~PictureBox() { cancel_rendering(); }

QThreadPool& PictureBox::workers() {
  struct OneWorker : QThreadPool {
    OneWorker() { setMaxThreadCount(1); }
    ~OneWorker() override {
      clear();  // at the end of the process, what has not started never will
      waitForDone();
    }
  };
  static OneWorker pool;
  return pool;
}

void PictureBox::set_picture(SharedPicture picture) {
  animation_.reset();  // stops a running animation before its picture goes
  cancel_rendering();
  picture_ = picture.bytes_only();
  handed_ = picture.decoded() ? std::move(picture) : SharedPicture();
  current_ = undecodable_ = opaque_ = false;
  failed_look_.reset();
  if (picture_.empty() || handed_.error()) {
    shown_.reset();
    handed_ = {};
    current_ = undecodable_ = true;
  }
  schedule_rendering();
  update();
}

// Not while its own signal runs: the watcher goes once control is back in the event loop.
void PictureBox::cancel_rendering() {
  if (!rendering_) return;
  rendering_->disconnect(this);
  std::exchange(rendering_, nullptr)->deleteLater();
}

// Once the handler that set the picture has set the rest (the display mode, the background),
// so that the picture is prepared once, for the look it is shown in.
void PictureBox::schedule_rendering() {
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        scheduled_ = false;
        request_rendering();
      },
      Qt::QueuedConnection);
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

void PictureBox::set_animate(bool animate) {
  if (animate == animate_) return;
  animate_ = animate;
  set_picture(handed_.decoded() ? handed_ : picture_);  // decoded again under the new setting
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

// The look that the box is painted in now; the background counts only for a picture with
// transparency. Prepared for the screen's device pixel ratio and for 1, the export's.
Look PictureBox::wanted_look() const {
  const QRect client = client_rect();
  Look look{.mode = mode_,
            .width = std::max(client.width(), 0),
            .height = std::max(client.height(), 0),
            .background_rgb = opaque_ ? 0u : to_rgb(background_),
            // A smooth stretch on a true-colour display, nearest pixels on 16 bits or less.
            .scaling = !screen() || screen()->depth() > 16 ? Scaling::Averaging : Scaling::Nearest,
            .ratios = {1.0}};
  if (devicePixelRatioF() != 1.0) look.ratios.insert(look.ratios.begin(), devicePixelRatioF());
  return look;
}

// Starts the worker on the picture when what is shown is not what the box looks like now;
// one rendering at a time, and the box asks again when it is done.
void PictureBox::request_rendering() {
  if (picture_.empty() || undecodable_ || rendering_) return;
  const Look look = wanted_look();
  if (animation_) return animation_->set_look(look);
  if (current_ && shown_ && shown_->prepared.look == look) return;
  if (failed_look_ == look) return;
  SharedPicture source = handed_.decoded() ? std::exchange(handed_, {}) : picture_;
  // A picture that comes decoded goes before every decoding that waits: it holds a full-size
  // picture already, and preparing it lets that go.
  const int priority = source.decoded() ? 1 : 0;
  rendering_ = new QFutureWatcher<std::shared_ptr<BoxRendering>>(this);
  connect(rendering_, &QFutureWatcherBase::finished, this,
          [this] { take_rendering(rendering_->result()); });
  rendering_->setFuture(QtConcurrent::task([source = std::move(source), look, animate = animate_] {
                          return make_rendering(source, look, animate);
                        })
                            .onThreadPool(workers())
                            .withPriority(priority)
                            .spawn());
}

void PictureBox::take_rendering(std::shared_ptr<BoxRendering> rendering) {
  cancel_rendering();
  if (!rendering || rendering->error == decode::Error::OutOfMemory) {
    // What is shown stays; a later change of look tries again.
    failed_look_ = rendering ? rendering->look : wanted_look();
  } else if (rendering->error) {
    shown_.reset();
    current_ = undecodable_ = true;
  } else if (rendering->animation) {
    shown_.reset();
    current_ = true;
    start_animation(std::move(rendering->animation));
  } else {
    Shown shown{
        std::move(rendering->prepared), {}, rendering->picture_width, rendering->picture_height};
    opaque_ = rendering->opaque;
    if (opaque_) shown.prepared.look.background_rgb = 0;  // the colour changes nothing in it
    for (std::size_t i = 0; i < shown.prepared.by_ratio.size(); ++i) {
      shown.images.push_back(
          to_image(shown.prepared.by_ratio[i].pixels, shown.prepared.look.ratios[i]));
    }
    shown_ = std::move(shown);
    current_ = true;
  }
  update();
  request_rendering();  // the look may have changed meanwhile
}

void PictureBox::start_animation(std::unique_ptr<decode::Animation> animation) {
  animation_ = std::make_unique<AnimationPlayer>(
      std::move(animation),
      [this] {
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
      },
      animation_wait_);
  animation_->set_look(wanted_look());
}

void PictureBox::finish_decoding() {
  scheduled_ = false;  // what it asks for is done now (the queued request then finds it done)
  for (int round = 0; round < 3; ++round) {
    if (!rendering_) request_rendering();
    if (!rendering_) break;
    rendering_->disconnect(this);
    rendering_->waitForFinished();
    take_rendering(rendering_->result());
  }
  if (animation_) {
    animation_->set_look(wanted_look());
    animation_->start();
    animation_->wait_for_frame(10s);
  }
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  draw_frame(painter);
  const QRect client = client_rect();
  painter.fillRect(client, background_);
  painter.setClipRect(client);
  // The pixels a unit of what is painted on: while the widget is rendered into a picture the
  // device's own ratio still reports the screen's, but the painter's transform says the truth.
  const qreal ratio = painter.deviceTransform().m11();
  const Look look = wanted_look();
  if (animation_) return draw_animation(painter, look, ratio);
  request_rendering();  // after a change of size, mode, background or ratio
  draw_still(painter, look, ratio);
}

void PictureBox::draw_frame(QPainter& painter) const {
  const QPalette& colours = palette();
  switch (border_style_) {
    case 1:
      draw_edge(painter, rect(), colours, true);
      return;
    case 2:
      draw_dialog_frame(painter, rect(), colours);
      return;
    case 3:
      draw_ring(painter, rect(), colours.color(QPalette::Dark), colours.color(QPalette::Light));
      return;
    case 4:
      draw_edge(painter, draw_dialog_frame(painter, rect(), colours), colours, true);
      return;
    case 5:
      draw_ring(painter, rect(), Qt::black, Qt::black);
      return;
    default:
      return;
  }
}

void PictureBox::draw_still(QPainter& painter, const Look& look, qreal ratio) {
  if (!shown_) return;
  const QRect client = client_rect();
  const PreparedSet& prepared = shown_->prepared;
  const bool same_look = current_ && same_but_ratios(prepared.look, look);
  for (std::size_t i = 0; same_look && i < prepared.look.ratios.size(); ++i) {
    if (prepared.look.ratios[i] == ratio)
      return draw_prepared(painter, client, prepared.by_ratio[i], shown_->images[i]);
  }
  const bool foreign_ratio =
      std::find(look.ratios.begin(), look.ratios.end(), ratio) == look.ratios.end();
  if (same_look && foreign_ratio) {
    // A rendering to a file at a scale of its own: prepared now, from the bytes. This is the
    // only drawing that decodes, and it never happens on the screen.
    Look at_ratio = look;
    at_ratio.ratios = {ratio};
    const auto rendering = make_rendering(picture_, at_ratio, false);
    if (rendering && !rendering->error && !rendering->prepared.by_ratio.empty()) {
      const Prepared& made = rendering->prepared.by_ratio.front();
      return draw_prepared(painter, client, made, to_image(made.pixels, ratio));
    }
  }
  if (!shown_->images.empty()) {
    draw_stretched(painter, client, look, shown_->picture_width, shown_->picture_height,
                   shown_->images.front());
  }
}

void PictureBox::draw_animation(QPainter& painter, const Look& look, qreal ratio) {
  animation_->start();  // the first paint starts the animation
  animation_->set_look(look);
  const QRect client = client_rect();
  const bool foreign_ratio =
      std::find(look.ratios.begin(), look.ratios.end(), ratio) == look.ratios.end();
  Look at_ratio = look;
  at_ratio.ratios = {ratio};
  const PreparedSet frame = foreign_ratio ? animation_->frame_for(at_ratio) : animation_->frame();
  if (const Prepared* prepared = frame.at(ratio);
      prepared && frame.look == (foreign_ratio ? at_ratio : look)) {
    return draw_prepared(painter, client, *prepared, to_image(prepared->pixels, ratio));
  }
  if (!frame.by_ratio.empty()) {
    draw_stretched(painter, client, look, animation_->width(), animation_->height(),
                   to_image(frame.by_ratio.front().pixels, frame.look.ratios.front()));
  }
}

}  // namespace cp
