#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "core/pipeline/elsewhere.h"
#include "core/pipeline/step.h"
#include "core/pipeline/ticket.h"
#include "core/pipeline/ui_thread.h"

namespace cp {

// The one worker that reads picture files, decodes pictures and prepares them for their boxes,
// one job after the other: memory holds one full-size picture at a time however many pictures
// are chosen at once, and the user-interface thread never waits for a file or a decoder. The
// host makes one and hands it to everything that needs it. The worker is a thread of its own,
// or, where the front end has no threads, one job a turn on its event loop.
class DecodeQueue {
 public:
  // A picture that is already decoded holds a full-size picture: preparing it lets that go, so
  // it goes before every decoding that waits.
  enum class Priority { Normal, First };

  explicit DecodeQueue(UiThread& ui);
  // Drops the jobs that wait (their tickets give nothing) and waits for the one that runs; their
  // turns, if any, find the queue gone.
  ~DecodeQueue();
  DecodeQueue(const DecodeQueue&) = delete;
  DecodeQueue& operator=(const DecodeQueue&) = delete;

  // Runs `work` on the worker, then `done` with its result on the user-interface thread unless
  // the ticket was cancelled or its result taken meanwhile. `work` must not throw.
  template <typename Result, typename Work, typename Done>
  Ticket<Result> post(Priority priority, Work work, Done done);

  // Has a job done elsewhere (elsewhere()): `start` hands it over with what to call once with
  // its result, which comes back in a turn; then `done` as for post(). It takes no turn of the
  // worker's: elsewhere does one job after the other itself.
  template <typename Result, typename Start, typename Done>
  Ticket<Result> post_elsewhere(Start start, Done done);

  // Announces a step of the pipeline; called on the thread that takes it.
  void entering(Step step) const;
  void watch_steps(StepWatch watch);  // for tests

  UiThread& ui() const { return ui_; }
  // Where the front end has long jobs done instead (elsewhere.h): nothing, where the worker is
  // a thread or they take turns.
  Elsewhere* elsewhere() const { return turns_ ? turns_->elsewhere() : nullptr; }

 private:
  // A job, and what tells its ticket that it will never run.
  struct Job {
    std::function<void()> run;
    std::function<void()> drop;
  };

  static void run_once(std::function<void()>& job) {
    if (auto taken = std::exchange(job, {})) taken();
  }
  // What hands a job's result to the ticket and its continuation to the user-interface thread.
  template <typename Result, typename Done>
  auto deliverer(std::shared_ptr<typename Ticket<Result>::State> state, Done done);
  void enqueue(Priority priority, Job job);
  std::function<void()> take_next();  // under the lock
  void run();
  void take_turn();

  UiThread& ui_;
  Turns* const turns_;  // none: the worker is a thread
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> first_, normal_;
  bool stopping_ = false;
  StepWatch watch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for the turns
  std::thread worker_;  // last: started once the rest is made
};

template <typename Result, typename Done>
auto DecodeQueue::deliverer(std::shared_ptr<typename Ticket<Result>::State> state, Done done) {
  return [&ui = ui_, state = std::move(state),
          done = std::move(done)](std::optional<Result> made) mutable {
    state->finish(std::move(made));
    ui.post([state, done = std::move(done)]() mutable {
      std::optional<Result> taken;
      {
        std::lock_guard guard(state->mutex);
        if (state->cancelled) return;
        taken = std::exchange(state->result, std::nullopt);
      }
      if (taken) done(std::move(*taken));
    });
  };
}

template <typename Result, typename Work, typename Done>
Ticket<Result> DecodeQueue::post(Priority priority, Work work, Done done) {
  using State = typename Ticket<Result>::State;
  auto state = std::make_shared<State>();
  auto run = [work = std::move(work),
              deliver = deliverer<Result>(state, std::move(done))]() mutable { deliver(work()); };
  if (!turns_) {
    enqueue(priority, {std::move(run), [state] { state->finish(std::nullopt); }});
    return Ticket<Result>(std::move(state));
  }
  // Whoever waits for the result runs the job itself, as no thread will; its turn then finds
  // nothing to do. The ticket holds the job weakly: the job holds the ticket.
  auto once = std::make_shared<std::function<void()>>(std::move(run));
  state->finish_here = [job = std::weak_ptr(once)] {
    if (auto kept = job.lock()) run_once(*kept);
  };
  enqueue(priority, {[once] { run_once(*once); },
                     [state, once] {
                       *once = {};
                       state->finish(std::nullopt);
                     }});
  return Ticket<Result>(std::move(state));
}

template <typename Result, typename Start, typename Done>
Ticket<Result> DecodeQueue::post_elsewhere(Start start, Done done) {
  using State = typename Ticket<Result>::State;
  auto state = std::make_shared<State>();
  // Whoever waits for the result is held until it is back; the ticket holds its state weakly.
  state->finish_here = [turns = turns_, weak = std::weak_ptr<State>(state)] {
    turns->hold_until([weak] {
      const auto kept = weak.lock();
      if (!kept) return true;
      std::lock_guard guard(kept->mutex);
      return kept->done;
    });
  };
  start(deliverer<Result>(state, std::move(done)));
  return Ticket<Result>(std::move(state));
}

}  // namespace cp
