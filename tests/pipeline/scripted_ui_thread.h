#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/pipeline/elsewhere.h"
#include "core/pipeline/ui_thread.h"

namespace cp::testing {

// The two ways the pipeline's workers run: tests of what they do run both ways where there are
// threads. A WebAssembly module has none.
enum class Workers { OwnThreads, Turns };

#ifdef __EMSCRIPTEN__
inline constexpr Workers kWorkersHere = Workers::Turns;
inline const auto kEveryWay = ::testing::Values(Workers::Turns);
#else
inline constexpr Workers kWorkersHere = Workers::OwnThreads;
inline const auto kEveryWay = ::testing::Values(Workers::OwnThreads, Workers::Turns);
#endif

inline std::string name_of(Workers workers) {
  return workers == Workers::Turns ? "Turns" : "OwnThreads";
}

inline std::string workers_name(const ::testing::TestParamInfo<Workers>& info) {
  return name_of(info.param);
}

// The turns of an event loop as a test plays them: nothing runs until the test says so, and
// delays pass on a virtual clock that only the test moves. One thread only, as on a page.
class ScriptedTurns : public Turns {
 public:
  using ms = std::chrono::milliseconds;

  void after(ms delay, std::function<void()> turn) override {
    scheduled_.push_back({now_ + delay, next_order_++, std::move(turn)});
    delays_.push_back(static_cast<int>(delay.count()));
  }

  Elsewhere* elsewhere() override { return elsewhere_; }
  void set_elsewhere(Elsewhere* elsewhere) { elsewhere_ = elsewhere; }

  // As the page holds a handler that needs a job done elsewhere: nothing runs but what
  // `while_held` lets come back (a worker's results), until `done` holds. `while_held` says
  // false when nothing more can come: a hold that would never end fails the test instead.
  void hold_until(const std::function<bool()>& done) override {
    ++holds_;
    while (!done()) {
      if (!while_held || !while_held()) return ADD_FAILURE() << "held for what never comes back";
    }
  }
  std::function<bool()> while_held;
  int holds() const { return holds_; }

  // Runs the turns due now, those they schedule for now included, earliest first: how many ran.
  std::size_t run_due() {
    std::size_t ran = 0;
    while (run_one_due()) ++ran;
    return ran;
  }

  // Runs the earliest turn if it is due now.
  bool run_one_due() {
    if (scheduled_.empty() || earliest()->due > now_) return false;
    run_earliest();
    return true;
  }

  // Moves the clock on to the earliest turn and runs it alone; false when none is scheduled.
  bool run_one() {
    if (scheduled_.empty()) return false;
    now_ = std::max(now_, earliest()->due);
    run_earliest();
    return true;
  }

  // Lets time pass until the earliest turn is due and runs what is due then; false when none
  // is scheduled.
  bool run_next() {
    if (scheduled_.empty()) return false;
    now_ = std::max(now_, earliest()->due);
    run_due();
    return true;
  }

  void advance(ms by) {
    now_ += by;
    run_due();
  }

  ms now() const { return now_; }
  std::optional<ms> next_due() const {
    if (scheduled_.empty()) return std::nullopt;
    return earliest()->due;
  }
  std::size_t scheduled() const { return scheduled_.size(); }
  // Every delay asked for, in order.
  const std::vector<int>& delays() const { return delays_; }

 private:
  struct Scheduled {
    ms due;
    std::size_t order;
    std::function<void()> turn;
  };

  std::vector<Scheduled>::const_iterator earliest() const {
    return std::min_element(scheduled_.begin(), scheduled_.end(), [](const auto& a, const auto& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
  }

  void run_earliest() {
    const auto at = scheduled_.begin() + (earliest() - scheduled_.cbegin());
    std::function<void()> turn = std::move(at->turn);
    scheduled_.erase(at);
    turn();  // may schedule more
  }

  ms now_{0};
  Elsewhere* elsewhere_ = nullptr;
  int holds_ = 0;
  std::size_t next_order_ = 0;
  std::vector<Scheduled> scheduled_;
  std::vector<int> delays_;
};

// The user-interface thread as a test plays it: what any thread posts waits until the test runs
// it on its own thread, so the test decides when "the user-interface thread" runs and sees what
// the workers did meanwhile. What is still posted when it goes is dropped, never run. With
// turns, the workers run on it too, when the test waits for what they post.
class ScriptedUiThread : public UiThread {
 public:
  explicit ScriptedUiThread(Workers workers = kWorkersHere) {
    if (workers == Workers::Turns) turns_ = std::make_unique<ScriptedTurns>();
  }

  void post(std::function<void()> task) override {
    std::lock_guard guard(mutex_);
    tasks_.push_back(std::move(task));
    ++posted_;
    posted_more_.notify_all();
  }

  ScriptedTurns* turns() override { return turns_.get(); }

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
    while (turns_ && waiting() == 0) {
      if (!turns_->run_one_due()) return ADD_FAILURE() << "nothing is posted and no turn is due";
    }
    std::function<void()> task;
    {
      std::unique_lock guard(mutex_);
      posted_more_.wait(guard, [&] { return !tasks_.empty(); });
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }

  // Waits until `count` tasks were posted since the start, run or not. With turns, runs the
  // turns due, one by one, until then.
  void until_posted(std::size_t count) {
    while (turns_ && posted() < count) {
      if (!turns_->run_one_due()) return ADD_FAILURE() << "no turn is due to post that";
    }
    std::unique_lock guard(mutex_);
    posted_more_.wait(guard, [&] { return posted_ >= count; });
  }

  std::size_t posted() const {
    std::lock_guard guard(mutex_);
    return posted_;
  }

 private:
  std::size_t waiting() const {
    std::lock_guard guard(mutex_);
    return tasks_.size();
  }

  mutable std::mutex mutex_;
  std::condition_variable posted_more_;
  std::deque<std::function<void()>> tasks_;
  std::size_t posted_ = 0;
  std::unique_ptr<ScriptedTurns> turns_;
};

}  // namespace cp::testing
