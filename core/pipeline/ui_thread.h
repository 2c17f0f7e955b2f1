#pragma once

#include <chrono>
#include <functional>

namespace cp {

class Elsewhere;

// The event loop of a front end without threads (a browser page): the pipeline's workers run
// there, in short turns between the user's events.
class Turns {
 public:
  virtual ~Turns() = default;
  // Runs `turn` on the user-interface thread's event loop once the delay has passed (0: as soon
  // as the events waiting now are handled). Never on the caller's stack.
  virtual void after(std::chrono::milliseconds delay, std::function<void()> turn) = 0;
  // Where the long jobs go, so that a large picture never holds the event loop (elsewhere.h);
  // nothing: they run in turns.
  virtual Elsewhere* elsewhere() { return nullptr; }
  // Holds the caller until `done` holds, the event loop taking nothing but the results that come
  // back from elsewhere meanwhile (nothing the user does, no other turn): a handler that needs a
  // job's result now waits as a desktop's user-interface thread waits for its worker.
  virtual void hold_until(const std::function<bool()>& done) = 0;
};

// The front end's user-interface thread as the other threads see it: a task posted from any
// thread runs there later, in the order posted. What is still posted when the front end goes
// is dropped, never run.
class UiThread {
 public:
  virtual ~UiThread() = default;
  virtual void post(std::function<void()> task) = 0;
  // Where the pipeline's workers run: nothing gives each a thread of its own; otherwise they
  // take turns on this thread's event loop.
  virtual Turns* turns() { return nullptr; }
};

}  // namespace cp
