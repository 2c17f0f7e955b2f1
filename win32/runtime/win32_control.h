#pragma once

#include <memory>

#include "core/host/native.h"
#include "win32/controls/control_window.h"
#include "win32/runtime/surface.h"

namespace cp {

// A declared control as a native window of ours or of Windows: its place in units (device
// pixels divided by its monitor's scale), its visibility, state and focus, its rendering, and
// what the window system adds to every control: its context menu and pictures dropped on it.
class Win32Control : public NativeControl, public Win32Surface {
 public:
  Win32Control(std::unique_ptr<ControlWindow> window, const ElementDecl& element,
               ElementEvents& events);

  HWND surface_window() const override { return window_->hwnd(); }
  ControlWindow& window() const { return *window_; }

  Place place() const override;
  void set_place(const Place& place) override;
  bool visible() const override;
  void set_visible(bool visible) override;
  bool enabled() const override;
  void set_enabled(bool enabled) override;
  bool has_focus() const override;
  Rendering render(double scale) override;

 protected:
  ElementNumber element() const { return element_; }
  ElementEvents& events() const { return events_; }

 private:
  std::optional<LRESULT> observe(UINT message, WPARAM w_param, LPARAM l_param);

  std::unique_ptr<ControlWindow> window_;
  ElementNumber element_;
  ElementEvents& events_;
  bool has_menu_;
  bool takes_pictures_;
};

}  // namespace cp
