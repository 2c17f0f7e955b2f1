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
  {
    std::lock_guard guard(state_);
    stopping_ = true;
    if (interrupt_) interrupt_->request();
  }
  if (worker_.joinable()) worker_.join();
}

void AnimationPlayer::start() {
  if (!worker_.joinable()) worker_ = std::thread([this] { play(); });
}

void AnimationPlayer::set_look(const Look& look) {
  std::lock_guard guard(state_);
  if (look == look_) return;
  look_ = look;
  look_changed_ = true;
  failed_look_.reset();
  if (interrupt_) interrupt_->request();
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

// An interruption wakes the wait at once: no polling.
bool AnimationPlayer::wait_on_the_clock(const Interrupt& interrupt, milliseconds delay) {
  return interrupt.sleep_for(delay);
}

bool AnimationPlayer::stopping() const {
  std::lock_guard guard(state_);
  return stopping_;
}

void AnimationPlayer::play() {
  while (!stopping()) {
    // Only this thread changes the composition, so it is read without a lock.
    milliseconds delay = kDelayAfterFailure;
    try {
      delay = milliseconds(animation_->advance());
    } catch (...) {  // short of memory for the next image: the last one stays a while
    }
    prepare_current();
    if (!wait(delay)) return;
  }
}

// Waits for the image's delay; a new look meanwhile has the image prepared again, and the wait
// goes on for what is left of the delay. False once the player stops. The interruption is
// published and withdrawn under the lock that the stop and a new look take, so neither is
// missed nor reaches a wait that has ended.
bool AnimationPlayer::wait(milliseconds delay) {
  const auto deadline = std::chrono::steady_clock::now() + delay;
  for (milliseconds left = delay;;) {
    Interrupt interrupt;
    bool changed = false;
    {
      std::lock_guard guard(state_);
      if (stopping_) return false;
      changed = look_changed_;
      if (!changed) interrupt_ = &interrupt;
    }
    if (!changed) {
      const bool waited = wait_(interrupt, left);
      {
        std::lock_guard guard(state_);
        interrupt_ = nullptr;
        if (stopping_) return false;
      }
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
