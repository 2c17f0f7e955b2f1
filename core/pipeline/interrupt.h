#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace cp {

// A request to end a worker's wait early: raised by one thread, seen by the one that sleeps.
// Only a mutex and a condition variable. The workers do not use std::stop_token's callbacks:
// where there is no futex (MinGW's libstdc++ 12), removing a stop_callback while the stop is
// requested on another thread can miss its wake-up and hang the thread that joins.
class Interrupt {
 public:
  Interrupt() = default;
  Interrupt(const Interrupt&) = delete;
  Interrupt& operator=(const Interrupt&) = delete;

  // Raised, it stays raised.
  void request() {
    {
      std::lock_guard guard(mutex_);
      requested_ = true;
    }
    raised_.notify_all();
  }

  bool requested() const {
    std::lock_guard guard(mutex_);
    return requested_;
  }

  // Sleeps for the delay unless requested meanwhile: whether the whole delay passed.
  bool sleep_for(std::chrono::milliseconds delay) const {
    std::unique_lock guard(mutex_);
    return !raised_.wait_for(guard, delay, [&] { return requested_; });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable raised_;
  bool requested_ = false;
};

}  // namespace cp
