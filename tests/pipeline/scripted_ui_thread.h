#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

#include "core/pipeline/ui_thread.h"

namespace cp::testing {

// The user-interface thread as a test plays it: what any thread posts waits until the test runs
// it on its own thread, so the test decides when "the user-interface thread" runs and sees what
// the workers did meanwhile. What is still posted when it goes is dropped, never run.
class ScriptedUiThread : public UiThread {
 public:
  void post(std::function<void()> task) override {
    std::lock_guard guard(mutex_);
    tasks_.push_back(std::move(task));
    ++posted_;
    posted_more_.notify_all();
  }

  // Runs what is posted, in order, until nothing is (tasks may post more): how many ran.
  std::size_t run_posted() {
    std::size_t ran = 0;
    for (;;) {
      std::function<void()> task;
      {
        std::lock_guard guard(mutex_);
        if (tasks_.empty()) return ran;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
      ++ran;
    }
  }

  // Waits until a task is posted, unless one is, and runs the first.
  void run_one() {
    std::function<void()> task;
    {
      std::unique_lock guard(mutex_);
      posted_more_.wait(guard, [&] { return !tasks_.empty(); });
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }

  // Waits until `count` tasks were posted since the start, run or not.
  void until_posted(std::size_t count) {
    std::unique_lock guard(mutex_);
    posted_more_.wait(guard, [&] { return posted_ >= count; });
  }

  std::size_t posted() const {
    std::lock_guard guard(mutex_);
    return posted_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable posted_more_;
  std::deque<std::function<void()>> tasks_;
  std::size_t posted_ = 0;
};

}  // namespace cp::testing
