#pragma once

#include <functional>

#include "core/pipeline/ui_thread.h"

namespace cp {

// For a decode queue whose jobs the test runs itself (render_for_box): nothing is posted.
struct NoUserInterface : UiThread {
  void post(std::function<void()>) override {}
};

}  // namespace cp
