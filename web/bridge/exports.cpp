// The module's entry points for the page: what the user did, a frame to paint, a task that is
// due, a job of the decoding worker's done. Each reaches the object that the page was given
// when the element was made (or the job asked for); the page forgets it before that object goes.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "web/bridge/page_target.h"

namespace {

cp::PageTarget& target(void* pointer) { return *static_cast<cp::PageTarget*>(pointer); }

std::vector<std::string> lines(const char* text) {
  std::vector<std::string> result;
  std::istringstream stream(text ? text : "");
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty()) result.push_back(line);
  }
  return result;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void cpw_on_task(void* task) {
  const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(task));
  (*owned)();
}

EMSCRIPTEN_KEEPALIVE void cpw_on_click(void* element) { target(element).clicked(); }

EMSCRIPTEN_KEEPALIVE void cpw_on_input(void* element, const char* text, int caret) {
  target(element).input(text, caret);
}

EMSCRIPTEN_KEEPALIVE void cpw_on_drop(void* element, const char* paths) {
  target(element).dropped(lines(paths));
}

EMSCRIPTEN_KEEPALIVE void cpw_on_menu(void* element, int x, int y) { target(element).menu(x, y); }

EMSCRIPTEN_KEEPALIVE void cpw_on_paint(void* element, double ratio) {
  target(element).paint(ratio);
}

EMSCRIPTEN_KEEPALIVE void cpw_on_window(void* window, int what, int x, int y) {
  target(window).window_key(what, x, y);
}

EMSCRIPTEN_KEEPALIVE void cpw_on_worker(void* asker, int job, const std::uint8_t* block, int size) {
  target(asker).answered(job, {block, block ? static_cast<std::size_t>(size) : 0});
}

}  // extern "C"
