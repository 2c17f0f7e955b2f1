#include "core/pipeline/animation_player.h"

#include <algorithm>

namespace cp {

using std::chrono::milliseconds;

namespace {
constexpr milliseconds kDelayAfterFailure{50};
}  // namespace

AnimationPlayer::AnimationPlayer(std::unique_ptr<decode::Animation> animation,
                                 const DecodeQueue& pipeline, std::function<void()> repaint,
                                 Wait wait)
    : animation_(std::move(animation)),
      pipeline_(pipeline),
      repaint_(std::move(repaint)),
      wait_(wait ? std::move(wait) : Wait(&AnimationPlayer::wait_on_the_clock)) {}

AnimationPlayer::~AnimationPlayer() {
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

void AnimationPlayer::start() {
  if (!worker_.joinable()) worker_ = std::jthread([this](std::stop_token stop) { play(stop); });
}

void AnimationPlayer::set_look(const Look& look) {
  std::lock_guard guard(state_);
  if (look == look_) return;
  look_ = look;
  look_changed_ = true;
  failed_look_.reset();
  if (wake_) wake_->request_stop();
}

PreparedSet AnimationPlayer::frame() const {
  std::lock_guard guard(state_);
  return frame_;
}

bool AnimationPlayer::wait_for_frame() {
  start();
  std::unique_lock guard(state_);
  prepared_.wait(guard, [&] {
    return (frame_.look == look_ && !frame_.by_ratio.empty()) || failed_look_ == look_;
  });
  return failed_look_ != look_;
}

// A stop request wakes the wait at once: no polling.
bool AnimationPlayer::wait_on_the_clock(std::stop_token stop, milliseconds delay) {
  std::mutex mutex;
  std::condition_variable_any woken;
  std::unique_lock guard(mutex);
  woken.wait_for(guard, stop, delay, [] { return false; });
  return !stop.stop_requested();
}

void AnimationPlayer::play(std::stop_token stop) {
  while (!stop.stop_requested()) {
    // Only this thread changes the composition, so it is read without a lock.
    milliseconds delay = kDelayAfterFailure;
    try {
      delay = milliseconds(animation_->advance());
    } catch (...) {  // short of memory for the next image: the last one stays a while
    }
    prepare_current();
    if (!wait(stop, delay)) return;
  }
}

// Waits for the image's delay; a new look meanwhile has the image prepared again, and the wait
// goes on for what is left of the delay.
bool AnimationPlayer::wait(std::stop_token stop, milliseconds delay) {
  const auto deadline = std::chrono::steady_clock::now() + delay;
  for (milliseconds left = delay;;) {
    std::stop_source wake;
    bool changed = false;
    {
      std::lock_guard guard(state_);
      changed = look_changed_;
      if (!changed) wake_ = wake;
    }
    if (!changed) {
      const std::stop_callback forward(stop, [&wake] { wake.request_stop(); });
      const bool waited = wait_(wake.get_token(), left);
      {
        std::lock_guard guard(state_);
        wake_.reset();
      }
      if (stop.stop_requested()) return false;
      if (waited) return true;
    }
    prepare_current();
    left = std::max(milliseconds(0), std::chrono::duration_cast<milliseconds>(
                                         deadline - std::chrono::steady_clock::now()));
  }
}

// Short of memory for this image, the last frame stays and whoever waits for it is told.
void AnimationPlayer::prepare_current() {
  Look look;
  {
    std::lock_guard guard(state_);
    look = look_;
    look_changed_ = false;
  }
  try {
    pipeline_.entering(Step::Prepare);
    PreparedSet prepared = prepare_set(animation_->composition(), look);
    std::lock_guard guard(state_);
    frame_ = std::move(prepared);
  } catch (...) {
    std::lock_guard guard(state_);
    failed_look_ = look;
  }
  prepared_.notify_all();
  repaint_();
}

}  // namespace cp
