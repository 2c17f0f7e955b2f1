#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>

#include <memory>

#include "preview/animation_player.h"
#include "preview/picture/placement.h"
#include "preview/picture/shared_picture.h"

namespace cp {

// A rectangle that shows one picture on its background colour, placed by its display mode.
// A picture that comes undecoded is decoded on a worker thread, and the box shows it when that
// is done; painting never waits for it. The rendering for the current size, mode, background
// and device pixel ratio is kept, so a repaint never scales the picture again.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent);
  ~PictureBox() override;

  void set_picture(SharedPicture picture);
  const SharedPicture& picture() const { return picture_; }
  void set_background(const QColor& colour);
  void set_display_mode(DisplayMode mode);
  void set_animate(bool animate);
  // How animations wait between their images; tests step them without the clock.
  void set_animation_wait(AnimationPlayer::Wait wait) { animation_wait_ = std::move(wait); }

  // Waits for a decoding under way to finish and shows its result: for a rendering to a file,
  // never for painting on the screen.
  void finish_decoding();
  bool animating() const { return animation_ && animation_->started(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void show_decoded(const SharedPicture& picture);
  void start_animation();
  QImage render(const decode::Picture& picture, qreal ratio) const;
  void forget_rendering() { rendered_ = QImage(); }

  SharedPicture picture_;  // kept as given, also when it cannot be decoded
  std::unique_ptr<QFutureWatcher<SharedPicture>> decoding_;
  const decode::Picture* still_ = nullptr;  // inside picture_'s decoded result
  std::unique_ptr<AnimationPlayer> animation_;
  AnimationPlayer::Wait animation_wait_;
  QColor background_;
  DisplayMode mode_ = DisplayMode::TopLeft;
  bool animate_ = true;

  QImage rendered_;  // the still picture as last drawn, and what it was drawn for
  QSize rendered_for_size_;
  qreal rendered_for_ratio_ = 0;
};

}  // namespace cp
