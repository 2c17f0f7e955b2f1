#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "core/host/native.h"
#include "web/runtime/page_elsewhere.h"

namespace cp {

// The window system of the page: declared windows as frames in the page, controls as elements
// in them, timers of the page's event loop, its busy cursor and popup menus. The module has no
// threads: the page's one thread is the user-interface thread, the pipeline's long jobs go to the
// page's decoding worker (page_elsewhere.h) and the rest take turns on its event loop. A nested
// event loop sets the module's stack aside while the page goes on.
class PageWindowSystem : public WindowSystem, public Turns {
 public:
  PageWindowSystem() = default;
  PageWindowSystem(const PageWindowSystem&) = delete;
  PageWindowSystem& operator=(const PageWindowSystem&) = delete;

  void post(std::function<void()> task) override;
  Turns* turns() override { return this; }
  void after(std::chrono::milliseconds delay, std::function<void()> turn) override;
  Elsewhere* elsewhere() override { return &elsewhere_; }
  void hold_until(const std::function<bool()>& done) override;

  std::unique_ptr<NativeWindow> create_window(const ElementDecl& self, const WindowFrame& frame,
                                              NativeWindow* owner, WindowEvents& events) override;
  std::unique_ptr<NativeControl> create_control(const ElementDecl& element, NativeSurface& parent,
                                                ElementEvents& events,
                                                DecodeQueue& pipeline) override;
  std::unique_ptr<NativeSurface> create_hidden_surface() override;
  void delete_destroyed_windows() override {}
  std::unique_ptr<EventLoop> make_loop() override;
  int run_main_loop() override;
  void quit(int exit_code) override;
  void set_busy(bool busy) override;
  std::optional<std::size_t> choose(std::span<const MenuEntry> entries, Point at,
                                    NativeWindow& over) override;

 private:
  PageElsewhere elsewhere_;
  std::unique_ptr<EventLoop> main_loop_;
  int exit_code_ = 0;
};

}  // namespace cp
