#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/picture/prepare.h"
#include "core/picture/shared_picture.h"
#include "core/pipeline/animation_player.h"
#include "core/pipeline/box_rendering.h"
#include "core/pipeline/decode_queue.h"

namespace cp {

// What a paint of a picture box draws of its picture, in the box's client coordinates.
struct BoxDrawing {
  PixelsView pixels;   // empty when nothing is drawn; valid until the box changes
  Placed place;        // where, in units
  bool exact = false;  // pixels are made for this place at the paint's ratio: drawn 1:1, else
                       // stretched onto the place until the box has prepared them anew
  std::uint64_t version = 0;  // changes whenever the pixels do
};

// The picture of one picture box, without a toolkit: the box keeps its picture's bytes and the
// picture prepared for its look (client size, display mode, background and the device pixel
// ratios it is painted at), never the full-size picture. That is decoded (unless it comes
// decoded) and prepared on the decode queue's worker and dropped once prepared; a change of
// look has it decoded again from the bytes there. An animated GIF plays on a worker of its own.
// Painting only draws what is prepared, so no paint costs more than the box's own pixels.
// Everything here runs on the user-interface thread.
class BoxPicture {
 public:
  enum class Stage {
    Empty,          // no bytes: the background alone
    Waiting,        // a new picture, asked for once the calling handler has set the rest
    Preparing,      // on the decode queue
    Shown,          // prepared for a look (the box's, unless it changed since)
    Undecodable,    // bytes that give no picture: the background alone
    ShortOfMemory,  // preparing for the box's look ran short: what was shown stays
    Animating,      // an animation player prepares the frames
  };

  // `look` tells the look the box is painted in now; `repaint` has the box painted again.
  BoxPicture(DecodeQueue& pipeline, std::function<Look()> look, std::function<void()> repaint);
  ~BoxPicture();
  BoxPicture(const BoxPicture&) = delete;
  BoxPicture& operator=(const BoxPicture&) = delete;

  // The picture's bytes, with what they decode to when the caller has it: the box takes that
  // instead of decoding again. The box shows its previous picture until the new one is ready.
  void set_picture(SharedPicture picture);
  // The bytes as given; what they decode to is not kept.
  const SharedPicture& picture() const { return picture_; }
  void set_animate(bool animate);
  // How animations wait between their images; tests step them without the clock.
  void set_animation_wait(AnimationPlayer::Wait wait) { wait_ = std::move(wait); }

  // What a paint at the ratio (device pixels a unit) draws. A paint after a change of look asks
  // for a new preparation, and the first paint of an animation starts it.
  BoxDrawing drawing(double ratio);

  // Has the picture prepared for the box's look, at `ratio` too, and waits until it is (an
  // animation's current image included): for a rendering to a file, never for painting on the
  // screen. False when that ran short of memory: a drawing would not show the picture.
  bool finish(double ratio);

  // Shows the still picture instead of the box's own, prepared on the calling thread for the
  // look it is drawn in, until given nothing: one moment of an animation rendered to a file.
  void show_still(const decode::Picture* still);

  Stage stage() const { return stage_; }
  bool animating() const { return player_ && player_->started(); }
  // The picture last given is prepared, or known to give none: what a paint draws is the
  // picture's, not the one before it.
  bool settled() const { return stage_ != Stage::Waiting && stage_ != Stage::Preparing; }

 private:
  struct Shown {
    PreparedSet prepared;
    int picture_width = 0;
    int picture_height = 0;
    bool of_picture = true;  // made of the box's picture, not of the one before it
  };

  Look wanted_look() const;
  void request();
  void take(BoxRendering rendering);
  void start_animation(std::unique_ptr<decode::Animation> animation);
  BoxDrawing still_drawing(const Look& look, double ratio);
  BoxDrawing animation_drawing(const Look& look, double ratio);
  BoxDrawing still_picture_drawing(const Look& look, double ratio);
  // `task` on the user-interface thread later, unless the box is gone by then.
  void later(std::function<void()> task);

  DecodeQueue& pipeline_;
  std::function<Look()> look_;
  std::function<void()> repaint_;

  SharedPicture picture_;  // bytes only, kept as given, also when they cannot be decoded
  SharedPicture handed_;   // what the bytes decode to, until a rendering takes it
  Stage stage_ = Stage::Empty;
  Ticket<BoxRendering> preparing_;
  Look requested_;                     // what preparing_ (or the last one) was asked for
  std::optional<Shown> shown_;         // the last preparation of a still picture
  bool opaque_ = false;                // the background colour changes nothing in the picture
  std::optional<double> extra_ratio_;  // a ratio that a rendering to a file asked for

  std::unique_ptr<AnimationPlayer> player_;
  AnimationPlayer::Wait wait_;
  PreparedSet frame_;                     // the animation's frame that the last drawing showed
  std::optional<decode::Picture> still_;  // shown instead of the picture (show_still)
  PreparedSet still_prepared_;
  bool animate_ = true;
  std::uint64_t version_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for what is posted
};

}  // namespace cp
