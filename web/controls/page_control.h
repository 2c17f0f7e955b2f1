#pragma once

#include "core/host/native.h"
#include "web/bridge/page_target.h"
#include "web/controls/page_surface.h"

namespace cp {

// A declared control as a page element, removed with the control. What draws on a canvas
// paints itself when the page asks and into a rendering; a rendering paints the control and
// the controls on it, one over the other, into a canvas of its own.
class PageControl : public NativeControl, public PageSurface, public PageTarget {
 public:
  // `kind` as the page makes elements (web/bridge/page.h).
  PageControl(PageSurface& parent, int kind, const Place& place);
  ~PageControl() override;
  PageControl(const PageControl&) = delete;
  PageControl& operator=(const PageControl&) = delete;

  int element() const override { return element_; }

  Place place() const override { return place_; }
  void set_place(const Place& place) override;
  bool visible() const override { return visible_; }
  void set_visible(bool visible) override;
  bool enabled() const override { return enabled_; }
  void set_enabled(bool enabled) override;
  bool has_focus() const override;
  Rendering render(double scale) override;

  // Draws the control at (x, y) in units on the canvas, whose transform is the scale.
  virtual void paint_on(int /*canvas*/, int /*x*/, int /*y*/, double /*scale*/) {}
  // Whether the control is ready for a rendering at the scale.
  bool finish_tree(double scale);
  // Whether a finger touches the control to use it: it then gets a touch target of its size.
  virtual bool touched() const { return false; }
  void set_touch_target(const Place& target);

  // Where pictures dropped on the control and its context menu are reported.
  void wire(ElementEvents& events, ElementNumber number) {
    events_ = &events;
    number_ = number;
  }
  void dropped(std::vector<std::string> paths) override;
  void menu(int x, int y) override;

 protected:
  // Has the control painted on the screen before the next frame.
  void update();
  virtual void placed() {}

 private:
  void paint_tree(int canvas, int x, int y, double scale);

  PageSurface& parent_;
  ElementEvents* events_ = nullptr;
  ElementNumber number_ = 0;
  int element_;
  Place place_;
  bool visible_ = true;
  bool enabled_ = true;
};

}  // namespace cp
