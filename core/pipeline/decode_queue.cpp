#include "core/pipeline/decode_queue.h"

#include <algorithm>
#include <iterator>

namespace cp {

DecodeQueue::DecodeQueue(UiThread& ui) : ui_(ui), worker_([this] { run(); }) {}

// At the end, what has not started never will.
DecodeQueue::~DecodeQueue() {
  std::deque<Job> dropped;
  {
    std::lock_guard guard(mutex_);
    dropped = std::exchange(first_, {});
    std::move(normal_.begin(), normal_.end(), std::back_inserter(dropped));
    normal_.clear();
    stopping_ = true;
  }
  wake_.notify_all();
  for (Job& job : dropped) job.drop();
  worker_.join();
}

void DecodeQueue::enqueue(Priority priority, Job job) {
  {
    std::lock_guard guard(mutex_);
    (priority == Priority::First ? first_ : normal_).push_back(std::move(job));
  }
  wake_.notify_one();
}

void DecodeQueue::entering(Step step) const {
  StepWatch watch;
  {
    std::lock_guard guard(mutex_);
    watch = watch_;
  }
  if (watch) watch(step);
}

void DecodeQueue::watch_steps(StepWatch watch) {
  std::lock_guard guard(mutex_);
  watch_ = std::move(watch);
}

void DecodeQueue::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock guard(mutex_);
      wake_.wait(guard, [&] { return stopping_ || !first_.empty() || !normal_.empty(); });
      if (stopping_) return;
      auto& queue = first_.empty() ? normal_ : first_;
      job = std::move(queue.front().run);
      queue.pop_front();
    }
    job();
  }
}

}  // namespace cp
