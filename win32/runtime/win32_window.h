#pragma once

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/host/native.h"
#include "win32/controls/colour.h"
#include "win32/runtime/surface.h"

namespace cp {

class Win32WindowSystem;

// A declared window as a top-level native window: the frame of its border style (caption,
// system menu, minimise and maximise buttons, a tool window's narrow caption, a resizable or
// fixed frame, a sunken client edge), owned by the window that loaded it (with WS_POPUP) or by
// the hidden owner window when it must have no taskbar button, always on top when declared. Its
// place is its outer rectangle in units (device pixels divided by its monitor's scale). Every
// close request goes to the host instead of closing it. Dropping it hides it at once; the
// window system destroys the native window once control is back in the event loop.
class Win32Window : public NativeWindow, public Win32Surface {
 public:
  Win32Window(const ElementDecl& self, const WindowFrame& frame, HWND owner,
              Win32WindowSystem& system, WindowEvents& events);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  static Win32Window* of(HWND window);
  HWND surface_window() const override { return window_; }
  WindowEvents& events() const { return events_; }
  bool escape_closes() const { return escape_closes_; }

  void set_title(const std::string& title) override;
  void set_background(std::int32_t colour) override;
  void set_always_on_top(bool on_top) override;
  void set_movable(bool movable) override;
  void set_escape_closes(bool closes) override { escape_closes_ = closes; }
  Place outer() const override;
  void set_outer(const Place& outer) override;
  bool visible() const override { return IsWindowVisible(window_); }
  bool enabled() const override { return IsWindowEnabled(window_); }
  void set_enabled(bool enabled) override { EnableWindow(window_, enabled); }
  void show() override;
  void focus_next() override;
  void begin_modal(std::span<NativeWindow* const> others) override;
  void end_modal() override;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param);
  LRESULT handle(UINT message, WPARAM w_param, LPARAM l_param);
  void keep_focus(bool activated);
  double scale() const;

  Win32WindowSystem& system_;
  WindowEvents& events_;
  HWND window_ = nullptr;
  bool has_menu_ = false;
  bool escape_closes_ = false;
  std::unique_ptr<SolidBrush> background_;
  HWND last_focus_ = nullptr;  // the control that had the focus when the window was left
  std::vector<std::pair<HWND, bool>> disabled_by_;  // windows this modal one disabled, as they were
};

}  // namespace cp
