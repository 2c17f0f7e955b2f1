#include "web/runtime/page_window.h"

#include <algorithm>
#include <vector>

#include "core/model/touch_targets.h"
#include "web/bridge/page.h"
#include "web/controls/page_control.h"
#include "web/controls/page_style.h"

namespace cp {
namespace {

// The frame that the declared outer sizes allow for: a border and a title bar, as the desktop's
// classic fixed frame takes them.
constexpr int kFrameWidth = 3;
constexpr int kFrameHeight = 25;

enum WindowKey { kCloseButton = 0, kEnter = 1, kEscape = 2, kMenu = 3, kScaled = 4 };

// The shown controls on the surface and on those within it that a finger uses, with their places
// in the window's client area (a control's children are placed from its corner).
struct Touched {
  std::vector<PageControl*> controls;
  std::vector<Place> places;
};

void collect_touched(const PageSurface& surface, int left, int top, Touched& touched) {
  for (PageControl* control : surface.children()) {
    if (!control->visible()) continue;
    const Place own = control->place();
    const Place place{left + own.left, top + own.top, own.width, own.height};
    if (control->touched()) {
      touched.controls.push_back(control);
      touched.places.push_back(place);
    }
    collect_touched(*control, place.left, place.top, touched);
  }
}

}  // namespace

PageWindow::PageWindow(const ElementDecl& self, const WindowFrame& frame, WindowEvents& events)
    : element_(cpw_window_create(static_cast<PageTarget*>(this), frame.control_box)),
      events_(events) {
  cpw_finger_size(kTouchTargetSize);
  set_outer(self.place);
}

PageWindow::~PageWindow() { cpw_element_remove(element_); }

void PageWindow::set_title(const std::string& title) { cpw_window_title(element_, title.c_str()); }

void PageWindow::set_background(std::int32_t colour) {
  cpw_window_background(element_, page_rgb(colour));
}

void PageWindow::set_outer(const Place& outer) {
  outer_ = outer;
  cpw_window_size(element_, std::max(outer.width - kFrameWidth, 0),
                  std::max(outer.height - kFrameHeight, 0));
}

void PageWindow::set_enabled(bool enabled) {
  enabled_ = enabled;
  cpw_window_inert(element_, !enabled);
}

void PageWindow::show() {
  visible_ = true;
  cpw_window_show(element_);
}

void PageWindow::focus_next() { cpw_window_focus_next(element_); }

void PageWindow::begin_modal(std::span<NativeWindow* const>) { cpw_window_modal(element_); }

void PageWindow::place_touch_targets(int permille) {
  Touched touched;
  collect_touched(*this, 0, 0, touched);
  const std::vector<Place> targets =
      touch_targets(touched.places, std::max(outer_.width - kFrameWidth, 0),
                    std::max(outer_.height - kFrameHeight, 0), touch_goal(permille));
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Place& place = touched.places[i];
    const Place& target = targets[i];
    PageControl& control = *touched.controls[i];
    const Place own = control.place();
    // The target in the control's own parent's units, as its place is.
    control.set_touch_target({own.left + target.left - place.left, own.top + target.top - place.top,
                              target.width, target.height});
  }
}

void PageWindow::window_key(int what, int x, int y) {
  switch (what) {
    case kCloseButton:
      return events_.close_requested();
    case kEnter:
      return events_.enter_pressed();
    case kEscape:
      if (escape_closes_) events_.close_requested();
      return;
    case kMenu:
      return events_.menu({x, y});
    case kScaled:
      return place_touch_targets(x);
    default:
      return;
  }
}

}  // namespace cp
