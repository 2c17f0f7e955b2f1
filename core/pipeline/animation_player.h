#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/decode/decode.h"
#include "core/picture/prepare.h"
#include "core/pipeline/decode_queue.h"
#include "core/pipeline/interrupt.h"

namespace cp {

// Plays an animated GIF on a worker thread of its own: it composes one image after the other,
// looping without end, prepares each for the box's look (placed, blended and scaled) and asks
// for a repaint. The user-interface thread only draws the small prepared frame, so a large
// logical screen costs the worker time, never the windows. Where the front end has no threads
// (the decode queue's user-interface thread has turns), each image is a turn on its event loop
// instead, the next one after the image's delay.
class AnimationPlayer {
 public:
  // Waits for the delay, or less once interrupted (a stop or a new look); false when
  // interrupted. Tests give one that steps when they say, so that no test waits on the wall
  // clock. Turns have delays of their own and use none.
  using Wait = std::function<bool(const Interrupt& interrupt, std::chrono::milliseconds delay)>;

  // `repaint` is called on the worker (or in the turn) whenever a new frame is prepared.
  AnimationPlayer(std::unique_ptr<decode::Animation> animation, const DecodeQueue& pipeline,
                  std::function<void()> repaint, Wait wait = {});
  ~AnimationPlayer();  // stops the worker at once and waits for it; no turn of it runs after
  AnimationPlayer(const AnimationPlayer&) = delete;
  AnimationPlayer& operator=(const AnimationPlayer&) = delete;

  void start();  // once; later calls do nothing
  bool started() const { return started_; }

  int width() const { return animation_->width(); }
  int height() const { return animation_->height(); }

  // What frames are prepared for. A new look has the current image prepared again at once,
  // also in the middle of a long delay.
  void set_look(const Look& look);

  // The current image as last prepared; nothing prepared until the worker has made one.
  PreparedSet frame() const;

  // Starts the worker if need be and waits until the current image is prepared for the look
  // given last: true then, false when preparing it ran short of memory. For a rendering to a
  // file, never for painting on the screen. With turns there is nobody to wait for: it is
  // prepared on the caller.
  bool wait_for_frame();

  static bool wait_on_the_clock(const Interrupt& interrupt, std::chrono::milliseconds delay);

 private:
  void play();
  bool stopping() const;
  bool wait(std::chrono::milliseconds delay);
  std::chrono::milliseconds advance();
  void prepare_current();
  bool prepared_for_look() const;  // under the lock

  void take_turn();
  void next_turn(std::chrono::milliseconds delay);
  void prepare_soon();

  std::unique_ptr<decode::Animation> animation_;
  const DecodeQueue& pipeline_;
  std::function<void()> repaint_;
  Wait wait_;

  mutable std::mutex state_;  // guards what follows
  mutable std::condition_variable prepared_;
  Look look_;
  bool look_changed_ = false;
  PreparedSet frame_;
  std::optional<Look> failed_look_;  // preparing the current image for it ran short
  bool stopping_ = false;
  Interrupt* interrupt_ = nullptr;  // the worker's wait while it waits

  bool started_ = false;
  Turns* const turns_;  // none: the worker is a thread
  // With turns: the first image is composed; which turn is to advance (one taken early drops
  // the one scheduled); a turn is asked to prepare the current image for a new look.
  bool advanced_ = false;
  std::uint64_t turn_ = 0;
  bool prepare_asked_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for the turns

  std::thread worker_;
};

}  // namespace cp
