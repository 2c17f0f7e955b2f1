#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>

#include "core/picture/placement.h"
#include "core/pipeline/box_picture.h"

namespace cp {

// A rectangle that shows one picture on its background colour inside its frame, placed by its
// display mode. What it shows of the picture comes prepared from its BoxPicture (decoded and
// prepared on the decode queue's worker, an animation on a worker of its own): the widget only
// draws the frame, the background and those pixels.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  PictureBox(QWidget* parent, DecodeQueue& pipeline);

  void set_picture(SharedPicture picture) { picture_.set_picture(std::move(picture)); }
  const SharedPicture& picture() const { return picture_.picture(); }
  void set_background(const QColor& colour);
  void set_display_mode(DisplayMode mode);
  void set_animate(bool animate) { picture_.set_animate(animate); }
  // 0 none, 1 sunken edge, 2 raised frame, 3 thin sunken edge, 4 sunken edge inside a raised
  // frame, 5 single line; the frame narrows the client area that the picture is placed in.
  void set_border_style(int style);
  QRect client_rect() const;
  void set_animation_wait(AnimationPlayer::Wait wait) {
    picture_.set_animation_wait(std::move(wait));
  }

  // Waits until the picture is prepared for rendering at the scale (an animation's current
  // image too): for a rendering to a file, never for painting on the screen. False when it
  // could not be prepared.
  bool finish_decoding(double scale = 1) { return picture_.finish(scale); }
  void show_still(const decode::Picture* still) { picture_.show_still(still); }
  bool animating() const { return picture_.animating(); }
  bool settled() const { return picture_.settled(); }
  BoxPicture::Stage stage() const { return picture_.stage(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look look() const;
  const QImage& image_of(const BoxDrawing& drawing, qreal ratio);

  BoxPicture picture_;
  QColor background_;
  DisplayMode mode_ = DisplayMode::TopLeft;
  int border_style_ = 0;
  QImage image_;  // the last pixels drawn, as an image
  std::uint64_t image_version_ = 0;
  const std::uint8_t* image_pixels_ = nullptr;
};

}  // namespace cp
