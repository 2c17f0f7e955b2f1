#pragma once

#include <QImage>
#include <QWidget>

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/control.h"
#include "preview/decode/decode.h"
#include "preview/placement.h"

namespace cp {

class AnimationPlayer;

// A rectangle that shows one picture on its background colour, placed by its display mode.
// The picture is decoded once when it is set; its rendering for the current size, mode and
// background is kept, so a repaint never scales it again.
class PictureBox : public QWidget, public Control {
 public:
  explicit PictureBox(QWidget* parent);
  ~PictureBox() override;

  QWidget* widget() override { return this; }
  void apply(int property, const Value& value) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void set_picture(std::string bytes);
  void decode_picture();
  void take_decoded();
  QImage render(const decode::Picture& picture) const;

  std::string bytes_;  // the picture file, kept as given even when it cannot be decoded
  // Decoding runs on a thread of its own from the moment the picture is set, so that windows
  // built with many pictures show without waiting; the first paint takes the result.
  std::future<decode::Result> decoding_;
  std::optional<decode::Picture> still_;
  std::unique_ptr<AnimationPlayer> animation_;
  std::uint32_t background_rgb_ = 0;
  DisplayMode mode_ = DisplayMode::TopLeft;
  bool animate_ = true;

  QImage rendered_;  // the still picture as last drawn, and what it was drawn for
  QSize rendered_for_size_;
  DisplayMode rendered_for_mode_ = DisplayMode::TopLeft;
  std::uint32_t rendered_for_background_ = 0;
};

}  // namespace cp
