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
      wait_(wait ? std::move(wait) : Wait(&AnimationPlayer::wait_on_the_clock)),
      turns_(pipeline.ui().turns()) {}

AnimationPlayer::~AnimationPlayer() {
  {
    std::lock_guard guard(state_);
    stopping_ = true;
    if (interrupt_) interrupt_->request();
  }
  if (worker_.joinable()) worker_.join();
  alive_.reset();  // the turns scheduled find the player gone
}

void AnimationPlayer::start() {
  if (started_) return;
  started_ = true;
  if (turns_) return next_turn(milliseconds(0));
  worker_ = std::thread([this] { play(); });
}

void AnimationPlayer::set_look(const Look& look) {
  {
    std::lock_guard guard(state_);
    if (look == look_) return;
    look_ = look;
    look_changed_ = true;
    failed_look_.reset();
    if (interrupt_) interrupt_->request();
  }
  if (turns_) prepare_soon();
}

PreparedSet AnimationPlayer::frame() const {
  std::lock_guard guard(state_);
  return frame_;
}

bool AnimationPlayer::wait_for_frame() {
  start();
  if (turns_) {
    if (!advanced_) take_turn();  // the first image now rather than in its turn
    bool prepared = false;
    {
      std::lock_guard guard(state_);
      prepared = prepared_for_look();
    }
    if (!prepared) prepare_current();
    std::lock_guard guard(state_);
    return failed_look_ != look_;
  }
  std::unique_lock guard(state_);
  prepared_.wait(guard, [&] { return prepared_for_look(); });
  return failed_look_ != look_;
}

bool AnimationPlayer::prepared_for_look() const {
  return (frame_.look == look_ && !frame_.by_ratio.empty()) || failed_look_ == look_;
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
    const milliseconds delay = advance();
    prepare_current();
    if (!wait(delay)) return;
  }
}

// Composes the next image: how long it shows. Only the worker (or the turns) changes the
// composition, so it is read without a lock.
milliseconds AnimationPlayer::advance() {
  try {
    return milliseconds(animation_->advance());
  } catch (...) {  // short of memory for the next image: the last one stays a while
    return kDelayAfterFailure;
  }
}

// One image on, as the worker's loop goes round once; the next turn after the image's delay.
void AnimationPlayer::take_turn() {
  const milliseconds delay = advance();
  advanced_ = true;
  prepare_current();
  next_turn(delay);
}

// A turn taken early replaces the one scheduled.
void AnimationPlayer::next_turn(milliseconds delay) {
  turns_->after(delay, [this, alive = std::weak_ptr<bool>(alive_), turn = ++turn_] {
    if (alive.lock() && turn == turn_) take_turn();
  });
}

// A new look has the current image prepared again in a turn of its own, so the image's turn
// keeps what is left of its delay. Before the first image, its turn prepares it for the look.
void AnimationPlayer::prepare_soon() {
  if (!advanced_ || prepare_asked_) return;
  prepare_asked_ = true;
  turns_->after(milliseconds(0), [this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.lock()) return;
    prepare_asked_ = false;
    bool changed = false;
    {
      std::lock_guard guard(state_);
      changed = look_changed_;
    }
    if (changed) prepare_current();
  });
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
