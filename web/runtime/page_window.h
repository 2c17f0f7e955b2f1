#pragma once

#include "core/host/native.h"
#include "web/bridge/page_target.h"
#include "web/controls/page_surface.h"

namespace cp {

// A declared window as a frame in the page: a title bar (with a close button where the window
// has a control box) over its client area. The page lays the windows out itself, beside each
// other or one under the other on a narrow screen; a modal window is a modal dialog of the
// page. Its outer place is kept as the program sets it, the client area sized from it.
class PageWindow : public NativeWindow, public PageSurface, public PageTarget {
 public:
  PageWindow(const ElementDecl& self, const WindowFrame& frame, WindowEvents& events);
  ~PageWindow() override;
  PageWindow(const PageWindow&) = delete;
  PageWindow& operator=(const PageWindow&) = delete;

  int element() const override { return element_; }

  void set_title(const std::string& title) override;
  void set_background(std::int32_t colour) override;
  void set_always_on_top(bool) override {}
  void set_movable(bool) override {}  // the page places its windows
  void set_escape_closes(bool closes) override { escape_closes_ = closes; }

  Place outer() const override { return outer_; }
  void set_outer(const Place& outer) override;
  bool visible() const override { return visible_; }
  bool enabled() const override { return enabled_; }
  void set_enabled(bool enabled) override;
  void show() override;
  void focus_next() override;
  // The page's modal dialog holds the input of everything else in the page.
  void begin_modal(std::span<NativeWindow* const>) override;
  void end_modal() override {}  // the window goes right after

  void window_key(int what, int x, int y) override;

 private:
  // Gives every control that a finger uses its touch target for the size the page shows the
  // window at.
  void place_touch_targets(int permille);

  int element_;
  WindowEvents& events_;
  Place outer_;
  bool visible_ = false;
  bool enabled_ = true;
  bool escape_closes_ = false;
};

}  // namespace cp
