#pragma once

#include <windows.h>

#include <memory>

#include "core/pipeline/box_picture.h"
#include "win32/controls/colour.h"
#include "win32/controls/control_window.h"

namespace cp {

// A rectangle that shows one picture on its background colour inside its frame, placed by its
// display mode: a child window (WS_CHILD | WS_CLIPSIBLINGS, without WS_CLIPCHILDREN, so that its
// paint covers its children's areas and they paint over it) whose frame is drawn by Windows from
// the window styles of its border style. What it shows of the picture comes prepared from its
// BoxPicture (decoded and prepared on the decode queue's worker, an animation on a worker of its
// own): the box only fills its background and puts those pixels on the screen one to one.
class PictureBox : public CustomControl {
 public:
  PictureBox(HWND parent, DecodeQueue& pipeline);

  void set_picture(SharedPicture picture) { picture_.set_picture(std::move(picture)); }
  const SharedPicture& picture() const { return picture_.picture(); }
  void set_background(std::int32_t colour);
  void set_display_mode(DisplayMode mode);
  void set_animate(bool animate) { picture_.set_animate(animate); }
  void set_border_style(int style);
  void set_animation_wait(AnimationPlayer::Wait wait) {
    picture_.set_animation_wait(std::move(wait));
  }

  // Waits until the picture is prepared for a rendering at the scale (an animation's current
  // image too): never for painting on the screen. False when it could not be prepared.
  bool finish(double scale) { return picture_.finish(scale); }
  // Shows the still picture instead of its own until given nothing: one moment of an animation
  // drawn into a file.
  void show_still(const decode::Picture* still) { picture_.show_still(still); }
  const BoxPicture& box_picture() const { return picture_; }

  // Its client area (inside the frame) at `scale`: the background, then the picture.
  void paint(HDC dc, double scale) override;

 protected:
  LRESULT handle(UINT message, WPARAM w_param, LPARAM l_param) override;

 private:
  Look look() const;

  BoxPicture picture_;
  std::unique_ptr<SolidBrush> background_;
  std::int32_t background_value_ = colour_value(0xFFFFFF);
  DisplayMode mode_ = DisplayMode::TopLeft;
  int border_style_ = 0;
};

}  // namespace cp
