/*
 * Runs queued jobs one after the other, either on a thread of its own or, where the front end has
 * turns, one job per turn of its event loop. The thread sleeps on the condition variable until a
 * job or the stop arrives; each turn takes whichever job comes next. Both paths take the next job
 * under the lock through take_next and run it outside the lock. First jobs always come before
 * Normal ones.
 */
#include "core/pipeline/decode_queue.h"

#include <algorithm>
#include <iterator>

namespace cp {

DecodeQueue::DecodeQueue(UiThread& ui)
    : ui_(ui),
      turns_(ui.turns()),
      worker_(turns_ ? std::thread() : std::thread([this] { run(); })) {}

// At the end, what has not started never will.
DecodeQueue::~DecodeQueue() {
  std::deque<Job> dropped;
  {
    std::lock_guard guard(mutex_);
    // First jobs are put ahead of normal ones; their drops run only after the lock is released.
    dropped = std::exchange(first_, {});
    std::move(normal_.begin(), normal_.end(), std::back_inserter(dropped));
    normal_.clear();
    stopping_ = true;
  }
  wake_.notify_all();
  for (Job& job : dropped) job.drop();
  // With stopping_ set and the queues empty, the worker returns at its next wait, so this joins
  // after at most the running job.
  if (worker_.joinable()) worker_.join();
}

// One turn for each job: a turn takes whichever job comes next, not necessarily its own.
void DecodeQueue::enqueue(Priority priority, Job job) {
  {
    std::lock_guard guard(mutex_);
    (priority == Priority::First ? first_ : normal_).push_back(std::move(job));
  }
  if (!turns_) return wake_.notify_one();
  // alive_ dies with the queue, so a turn that comes after the destructor finds the weak pointer
  // expired and does nothing.
  turns_->after(std::chrono::milliseconds(0), [this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) take_turn();
  });
}

void DecodeQueue::entering(Step step) const {
  StepWatch watch;
  {
    std::lock_guard guard(mutex_);
    // Copied under the lock and called outside it, so a watch that holds a step does not block
    // enqueue or watch_steps.
    watch = watch_;
  }
  if (watch) watch(step);
}

void DecodeQueue::watch_steps(StepWatch watch) {
  std::lock_guard guard(mutex_);
  watch_ = std::move(watch);
}

std::function<void()> DecodeQueue::take_next() {
  if (first_.empty() && normal_.empty()) return {};
  // First drains entirely before any Normal job runs.
  auto& queue = first_.empty() ? normal_ : first_;
  std::function<void()> job = std::move(queue.front().run);
  queue.pop_front();
  return job;
}

void DecodeQueue::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock guard(mutex_);
      // Stopping wins over waiting jobs.
      wake_.wait(guard, [&] { return stopping_ || !first_.empty() || !normal_.empty(); });
      if (stopping_) return;
      job = take_next();
    }
    // Outside the lock, so jobs can be enqueued while this one runs.
    job();
  }
}

void DecodeQueue::take_turn() {
  std::function<void()> job;
  {
    std::lock_guard guard(mutex_);
    if (stopping_) return;
    job = take_next();
  }
  if (job) job();
}

}  // namespace cp
