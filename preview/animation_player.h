#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "preview/decode/decode.h"

namespace cp {

// Plays an animated GIF on a worker thread of its own: it composes one image after the other,
// looping without end, and asks for a repaint after each. The composition is shared with the
// painting thread under one lock.
class AnimationPlayer {
 public:
  AnimationPlayer(std::unique_ptr<decode::Animation> animation, std::function<void()> repaint);
  ~AnimationPlayer();  // stops the worker and waits for it
  AnimationPlayer(const AnimationPlayer&) = delete;
  AnimationPlayer& operator=(const AnimationPlayer&) = delete;

  void start();  // once; later calls do nothing
  bool started() const { return worker_.joinable(); }

  // A copy of what the animation shows now.
  decode::Picture frame() const;

 private:
  void play();

  std::unique_ptr<decode::Animation> animation_;
  std::function<void()> repaint_;
  mutable std::mutex lock_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace cp
