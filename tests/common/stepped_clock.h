#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "core/pipeline/interrupt.h"

namespace cp::testing {

// An animation's clock that the test moves on: each wait records its delay and returns once the
// test ticks, or soon after the wait is interrupted (it looks every millisecond: the
// interruption has a condition of its own).
class SteppedClock {
 public:
  bool wait(const Interrupt& interrupt, std::chrono::milliseconds delay) {
    std::unique_lock guard(mutex_);
    delays_.push_back(static_cast<int>(delay.count()));
    changed_.notify_all();
    while (ticks_ == 0) {
      if (interrupt.requested()) return false;
      changed_.wait_for(guard, std::chrono::milliseconds(1));
    }
    --ticks_;
    return true;
  }

  void tick() {
    std::lock_guard guard(mutex_);
    ++ticks_;
    changed_.notify_all();
  }

  // Waits until the animation has asked to wait `count` times in all: it has drawn what comes
  // before that wait.
  void until_waits(std::size_t count) {
    std::unique_lock guard(mutex_);
    changed_.wait_for(guard, std::chrono::seconds(10), [&] { return delays_.size() >= count; });
  }

  std::vector<int> delays() {
    std::lock_guard guard(mutex_);
    return delays_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int ticks_ = 0;
  std::vector<int> delays_;
};

}  // namespace cp::testing
