#include "preview/animation_player.h"

#include <chrono>

namespace cp {

AnimationPlayer::AnimationPlayer(std::unique_ptr<decode::Animation> animation,
                                 std::function<void()> repaint)
    : animation_(std::move(animation)), repaint_(std::move(repaint)) {}

AnimationPlayer::~AnimationPlayer() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void AnimationPlayer::start() {
  if (!worker_.joinable()) worker_ = std::thread([this] { play(); });
}

decode::Picture AnimationPlayer::frame() const {
  std::lock_guard guard(lock_);
  return animation_->composition();
}

void AnimationPlayer::play() {
  using Clock = std::chrono::steady_clock;
  while (!stop_) {
    const auto shown_at = Clock::now();
    int delay_ms = 0;
    {
      std::lock_guard guard(lock_);
      delay_ms = animation_->advance();
    }
    repaint_();
    // Short sleeps, so that a stop request is answered within 10 ms.
    const auto until = shown_at + std::chrono::milliseconds(delay_ms);
    while (!stop_ && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace cp
