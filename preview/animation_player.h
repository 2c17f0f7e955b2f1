#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "preview/decode/decode.h"

namespace cp {

// Plays an animated GIF on a worker thread of its own: it composes one image after the other,
// looping without end, and asks for a repaint after each. The composition is shared with the
// painting thread under one lock.
class AnimationPlayer {
 public:
  // Waits for the delay, or less once a stop is requested; false when stopped. Tests give one
  // that steps at once, so that no test waits on the wall clock.
  using Wait = std::function<bool(std::stop_token stop, std::chrono::milliseconds delay)>;

  AnimationPlayer(std::unique_ptr<decode::Animation> animation, std::function<void()> repaint,
                  Wait wait = {});
  ~AnimationPlayer();  // stops the worker at once and waits for it
  AnimationPlayer(const AnimationPlayer&) = delete;
  AnimationPlayer& operator=(const AnimationPlayer&) = delete;

  void start();  // once; later calls do nothing
  bool started() const { return worker_.joinable(); }

  // A copy of what the animation shows now.
  decode::Picture frame() const;

  static bool wait_on_the_clock(std::stop_token stop, std::chrono::milliseconds delay);

 private:
  void play(std::stop_token stop);

  std::unique_ptr<decode::Animation> animation_;
  std::function<void()> repaint_;
  Wait wait_;
  mutable std::mutex lock_;
  std::jthread worker_;  // last: stopped and joined before the rest goes
};

}  // namespace cp
