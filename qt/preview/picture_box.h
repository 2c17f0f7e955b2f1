#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QThreadPool>
#include <QWidget>

#include <memory>
#include <optional>

#include "core/picture/placement.h"
#include "core/picture/prepare.h"
#include "core/picture/shared_picture.h"
#include "qt/preview/animation_player.h"

namespace cp {

struct BoxRendering;

// A rectangle that shows one picture on its background colour inside its frame, placed by its
// display mode. The box keeps its picture's bytes and the picture prepared for its current
// client size, display mode, background and device pixel ratio, never the full-size picture:
// that is decoded (unless it comes decoded) and prepared on a worker thread, and dropped once
// prepared; a change of size, mode, background or ratio has it decoded again from the bytes,
// on the worker. Painting only draws what is prepared (the last preparation, stretched, while
// a new one is made), so no paint costs more than the box's own pixels.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent);
  ~PictureBox() override;

  // The picture's bytes, with what they decode to when the caller has it: the box takes that
  // instead of decoding again. The box shows its previous picture until the new one is ready.
  void set_picture(SharedPicture picture);
  // The bytes as given; what they decode to is not kept.
  const SharedPicture& picture() const { return picture_; }
  void set_background(const QColor& colour);
  void set_display_mode(DisplayMode mode);
  void set_animate(bool animate);
  // 0 none, 1 sunken edge, 2 raised frame, 3 thin sunken edge, 4 sunken edge inside a raised
  // frame, 5 single line; the frame narrows the client area that the picture is placed in.
  void set_border_style(int style);
  QRect client_rect() const;
  // How animations wait between their images; tests step them without the clock.
  void set_animation_wait(AnimationPlayer::Wait wait) { animation_wait_ = std::move(wait); }

  // Waits until the picture is decoded and prepared (an animation's current image too) and
  // shows it: for a rendering to a file, never for painting on the screen.
  void finish_decoding();
  bool animating() const { return animation_ && animation_->started(); }
  // The picture last given is decoded and prepared, or known to give none: what a paint draws
  // is the picture's, not the one before it.
  bool settled() const { return (current_ || failed_look_) && !rendering_ && !scheduled_; }

  // The one worker thread that decodes and prepares full-size pictures, one after the other,
  // so that memory holds one full-size picture at a time however many boxes change at once.
  static QThreadPool& workers();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The last preparation of a still picture, ready to draw.
  struct Shown {
    PreparedSet prepared;
    std::vector<QImage> images;  // one for each of prepared.look.ratios
    int picture_width = 0;
    int picture_height = 0;
  };

  Look wanted_look() const;
  void schedule_rendering();
  void request_rendering();
  void cancel_rendering();
  void take_rendering(std::shared_ptr<BoxRendering> rendering);
  void start_animation(std::unique_ptr<decode::Animation> animation);
  void draw_frame(QPainter& painter) const;
  void draw_still(QPainter& painter, const Look& look, qreal ratio);
  void draw_animation(QPainter& painter, const Look& look, qreal ratio);

  SharedPicture picture_;  // bytes only, kept as given, also when they cannot be decoded
  SharedPicture handed_;   // what the bytes decode to, until a rendering takes it
  QFutureWatcher<std::shared_ptr<BoxRendering>>* rendering_ = nullptr;  // a child of the box
  bool scheduled_ = false;  // a request for a rendering waits in the event queue
  std::optional<Shown> shown_;
  bool current_ = false;      // shown_ (or nothing) is what picture_ gives
  bool undecodable_ = false;  // picture_ gives no picture: only the background shows
  bool opaque_ = false;       // picture_ is opaque: the background colour changes nothing in it
  std::optional<Look> failed_look_;  // ran short preparing for it: not tried again

  std::unique_ptr<AnimationPlayer> animation_;
  AnimationPlayer::Wait animation_wait_;
  QColor background_;
  DisplayMode mode_ = DisplayMode::TopLeft;
  bool animate_ = true;
  int border_style_ = 0;
};

}  // namespace cp
