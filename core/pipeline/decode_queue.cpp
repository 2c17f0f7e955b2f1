#include "core/pipeline/decode_queue.h"

namespace cp {

DecodeQueue::DecodeQueue(UiThread& ui)
    : ui_(ui), worker_([this](std::stop_token stop) { run(stop); }) {}

DecodeQueue::~DecodeQueue() {
  {
    std::lock_guard guard(mutex_);
    first_.clear();  // at the end, what has not started never will
    normal_.clear();
  }
  worker_.request_stop();
}

void DecodeQueue::enqueue(Priority priority, std::function<void()> job) {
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

void DecodeQueue::run(std::stop_token stop) {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock guard(mutex_);
      if (!wake_.wait(guard, stop, [&] { return !first_.empty() || !normal_.empty(); })) return;
      auto& queue = first_.empty() ? normal_ : first_;
      job = std::move(queue.front());
      queue.pop_front();
    }
    job();
  }
}

}  // namespace cp
