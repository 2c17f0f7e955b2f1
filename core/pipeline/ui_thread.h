#pragma once

#include <functional>

namespace cp {

// The front end's user-interface thread as the other threads see it: a task posted from any
// thread runs there later, in the order posted. What is still posted when the front end goes
// is dropped, never run.
class UiThread {
 public:
  virtual ~UiThread() = default;
  virtual void post(std::function<void()> task) = 0;
};

}  // namespace cp
