/*
 * Runs an animation on its own jthread: each round advances it under the lock, asks for a repaint,
 * then waits the returned delay through wait_, which ends the loop once a stop is requested.
 * frame() reads the composition under the same lock from the painting thread.
 */
#include "preview/animation_player.h"

namespace cp {

AnimationPlayer::AnimationPlayer(std::unique_ptr<decode::Animation> animation,
                                 std::function<void()> repaint, Wait wait)
    : animation_(std::move(animation)),
      repaint_(std::move(repaint)),
      wait_(wait ? std::move(wait) : Wait(&AnimationPlayer::wait_on_the_clock)) {}

AnimationPlayer::~AnimationPlayer() {
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

void AnimationPlayer::start() {
  // Only the first call creates the worker; while it is joinable, later calls do nothing.
  if (!worker_.joinable()) worker_ = std::jthread([this](std::stop_token stop) { play(stop); });
}

decode::Picture AnimationPlayer::frame() const {
  std::lock_guard guard(lock_);
  return animation_->composition();
}

// A stop request wakes the wait at once: no polling.
bool AnimationPlayer::wait_on_the_clock(std::stop_token stop, std::chrono::milliseconds delay) {
  std::mutex mutex;
  std::condition_variable_any woken;
  std::unique_lock guard(mutex);
  // The predicate never becomes true, so the wait ends only when the delay runs out or a stop is
  // requested.
  woken.wait_for(guard, stop, delay, [] { return false; });
  return !stop.stop_requested();
}

void AnimationPlayer::play(std::stop_token stop) {
  while (!stop.stop_requested()) {
    int delay_ms = 0;
    {
      std::lock_guard guard(lock_);
      delay_ms = animation_->advance();
    }
    repaint_();
    if (!wait_(stop, std::chrono::milliseconds(delay_ms))) return;
  }
}

}  // namespace cp
