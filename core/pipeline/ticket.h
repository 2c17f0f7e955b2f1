#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace cp {

// What a job leaves for the one who posted it: its result once the worker has made it. The
// result goes either to the job's continuation on the user-interface thread or to whoever
// waits for it here, never to both; a cancelled ticket's continuation never runs.
template <typename Result>
class Ticket {
 public:
  Ticket() = default;

  bool valid() const { return state_ != nullptr; }

  // On the user-interface thread: the continuation will not run.
  void cancel() {
    if (!state_) return;
    std::lock_guard guard(state_->mutex);
    state_->cancelled = true;
  }

  // Waits until the worker has run the job and takes its result, which the continuation then
  // does not get; nothing when the job failed or was dropped with its queue. Where the jobs
  // take turns on this very thread, waiting would never end: the job runs here instead, or,
  // done elsewhere, the caller is held until its result is back.
  std::optional<Result> wait_and_take() {
    if (!state_) return std::nullopt;
    {
      // Claimed before anything runs: a continuation that runs while the caller is held must
      // not take the result from under it.
      std::lock_guard guard(state_->mutex);
      state_->cancelled = true;
    }
    if (state_->finish_here) state_->finish_here();
    std::unique_lock guard(state_->mutex);
    state_->finished.wait(guard, [&] { return state_->done; });
    return std::exchange(state_->result, std::nullopt);
  }

  struct State {
    std::mutex mutex;
    std::condition_variable finished;
    std::optional<Result> result;
    bool done = false;       // the worker is through with the job (or dropped it)
    bool cancelled = false;  // the continuation must not run
    // Has the job done on the caller's thread unless it is done already (runs it, or holds the
    // caller until it comes back from elsewhere): set only where no worker thread runs it.
    std::function<void()> finish_here;

    // The job's result, or nothing when the job was dropped: whoever waits goes on.
    void finish(std::optional<Result> made) {
      {
        std::lock_guard guard(mutex);
        result = std::move(made);
        done = true;
      }
      finished.notify_all();
    }
  };

  explicit Ticket(std::shared_ptr<State> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<State> state_;
};

}  // namespace cp
