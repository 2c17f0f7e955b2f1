#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <thread>

#include "core/pipeline/decode_queue.h"

namespace cp::testing {

// Watches the picture pipeline's steps as they are taken: on which thread, how often, and holds
// the steps of a kind until the test lets them go, so that a test sees what the rest of the
// program does while a slow step runs without measuring any time.
class StepGate {
 public:
  explicit StepGate(DecodeQueue& queue) : queue_(queue) {
    queue_.watch_steps([this](Step step) { entering(step); });
  }
  ~StepGate() {
    release();
    queue_.watch_steps({});
  }
  StepGate(const StepGate&) = delete;
  StepGate& operator=(const StepGate&) = delete;

  // Steps of the kind wait where they are announced until release().
  void hold(Step step) {
    std::lock_guard guard(mutex_);
    held_ = step;
  }
  void release() {
    std::lock_guard guard(mutex_);
    held_.reset();
    changed_.notify_all();
  }
  // A step of the kind runs into the fault that running short of memory is.
  void fail(std::optional<Step> step) {
    std::lock_guard guard(mutex_);
    failing_ = step;
  }

  // Waits until a held step waits; `meanwhile` (the user-interface thread's events, where they
  // must run for the step to be reached) runs every millisecond until then.
  void until_held(const std::function<void()>& meanwhile = {}) {
    for (;;) {
      {
        std::unique_lock guard(mutex_);
        const auto holding = [&] { return waiting_ > 0; };
        if (!meanwhile) return changed_.wait(guard, holding);
        if (changed_.wait_for(guard, std::chrono::milliseconds(1), holding)) return;
      }
      meanwhile();
    }
  }

  int count(Step step) const {
    std::lock_guard guard(mutex_);
    const auto found = counts_.find(step);
    return found == counts_.end() ? 0 : found->second;
  }
  // Whether any step was taken on the thread.
  bool taken_on(std::thread::id thread) const {
    std::lock_guard guard(mutex_);
    return threads_.contains(thread);
  }

 private:
  void entering(Step step) {
    std::unique_lock guard(mutex_);
    ++counts_[step];
    threads_.insert(std::this_thread::get_id());
    if (failing_ == step) throw std::bad_alloc();
    if (held_ != step) return;
    ++waiting_;
    changed_.notify_all();
    changed_.wait(guard, [&] { return held_ != step; });
    --waiting_;
  }

  DecodeQueue& queue_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Step> held_;
  std::optional<Step> failing_;
  int waiting_ = 0;
  std::map<Step, int> counts_;
  std::set<std::thread::id> threads_;
};

}  // namespace cp::testing
