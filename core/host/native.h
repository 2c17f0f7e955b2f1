#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/decode/picture.h"
#include "core/host/rendering.h"
#include "core/model/control_views.h"
#include "core/model/declaration.h"
#include "core/model/property_store.h"
#include "core/pipeline/decode_queue.h"
#include "core/pipeline/ui_thread.h"

// What a front end realises of the declared windows and controls, with its toolkit: the window
// host (window_host.h) drives these, and the front end reports back what the user does.

namespace cp {

struct Point {
  int x = 0;
  int y = 0;
};

// Where a front end reports what the user does to a control.
class ElementEvents {
 public:
  virtual ~ElementEvents() = default;
  virtual void fire(ElementNumber element, int event) = 0;
  // Pictures dropped on an element that takes them.
  virtual void pictures(ElementNumber element, std::vector<PictureSource> sources) = 0;
  // The context menu asked for over an element that has one; `at` in screen coordinates.
  virtual void menu(ElementNumber element, Point at) = 0;
};

// Where a front end reports what the user does to a window as a whole.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // The close button, Alt+F4, the window menu's Close, Escape where the window says so.
  virtual void close_requested() = 0;
  virtual void enter_pressed() = 0;
  virtual void copy_pressed() = 0;  // the copy key where no control took it
  virtual void menu(Point at) = 0;  // the window's context menu, where no control has one
};

// What controls are made on: a window's client area or a container control.
class NativeSurface {
 public:
  virtual ~NativeSurface() = default;
};

// One declared control as the toolkit shows it. Its property values live in the element's
// property store and reach it through its kind's typed view (property_route.h); the control
// keeps no state that is read back, except what the user changes directly (an edit box's text).
class NativeControl : public NativeSurface {
 public:
  virtual ControlView view() = 0;

  virtual Place place() const = 0;  // in the client coordinates of its parent
  virtual void set_place(const Place& place) = 0;
  virtual bool visible() const = 0;
  virtual void set_visible(bool visible) = 0;
  virtual bool enabled() const = 0;
  virtual void set_enabled(bool enabled) = 0;
  virtual bool has_focus() const = 0;
  // A push button that Enter clicks.
  virtual bool is_default_button() const { return false; }

  // A picture box shows the still picture instead of its own until given nothing: one moment
  // of an animation, rendered to a file. Other controls have no picture.
  virtual void show_still(const decode::Picture* /*still*/) {}

  // Waits until what the control shows is prepared for a rendering at the scale: a picture
  // box's picture. False when it could not be (memory ran short).
  virtual bool finish(double /*scale*/) { return true; }

  // The control with everything on it painted afresh into a picture of its size times the
  // scale, one pixel a unit at scale 1 whatever the screen's scale and whatever covers it on
  // the screen; its pictures are waited for. When it cannot be had, says why.
  virtual Rendering render(double scale) = 0;
};

// A declared window as the toolkit shows it; its place is its outer frame. Its property values
// reach it through the typed setters of its view (property_route.h); the frame is fixed at
// creation.
class NativeWindow : public NativeSurface, public WindowView {
 public:
  virtual Place outer() const = 0;
  virtual void set_outer(const Place& outer) = 0;
  virtual bool visible() const = 0;
  virtual bool enabled() const = 0;
  virtual void set_enabled(bool enabled) = 0;
  virtual void show() = 0;  // shown and activated
  virtual void focus_next() = 0;

  // Modal to the program until end_modal(): `others` are the program's windows that a modal
  // window holds the input of (those without an owner).
  virtual void begin_modal(std::span<NativeWindow* const> others) = 0;
  virtual void end_modal() = 0;
};

// A nested event loop: run() returns once quit() is called.
class EventLoop {
 public:
  virtual ~EventLoop() = default;
  virtual void run() = 0;
  virtual void quit() = 0;
};

struct MenuEntry {
  std::string_view text;
  bool enabled = true;
};

// The toolkit: it makes native windows and controls, runs the event loops and is the
// user-interface thread that other threads post to.
class WindowSystem : public UiThread {
 public:
  // A hidden window with the frame, owned by `owner` when there is one. Dropping it hides it
  // at once and deletes it once control is back in the event loop (a handler may run in one of
  // its controls).
  virtual std::unique_ptr<NativeWindow> create_window(const ElementDecl& self,
                                                      const WindowFrame& frame, NativeWindow* owner,
                                                      WindowEvents& events) = 0;
  // The control of the element's kind on the surface; nothing for a kind that shows nothing
  // (a common dialog). Picture boxes have their pictures prepared on the pipeline.
  virtual std::unique_ptr<NativeControl> create_control(const ElementDecl& element,
                                                        NativeSurface& parent,
                                                        ElementEvents& events,
                                                        DecodeQueue& pipeline) = 0;

  // A surface that is never shown, for a composition made without a window; the controls on
  // it go with it.
  virtual std::unique_ptr<NativeSurface> create_hidden_surface() = 0;

  // Deletes at once the windows that wait for deletion: at the end, when no handler runs.
  virtual void delete_destroyed_windows() = 0;

  virtual std::unique_ptr<EventLoop> make_loop() = 0;
  virtual int run_main_loop() = 0;
  virtual void quit(int exit_code) = 0;  // ends the main loop with the code
  virtual void set_busy(bool busy) = 0;  // the busy cursor
  // A popup menu at the screen position over the window: the chosen entry, or nothing.
  virtual std::optional<std::size_t> choose(std::span<const MenuEntry> entries, Point at,
                                            NativeWindow& over) = 0;
};

}  // namespace cp
