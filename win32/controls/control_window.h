#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace cp {

// Fires one of the element's events (numbered per kind) into the program.
using EventSink = std::function<void(int event)>;

// The C++ side of one control's native window, found from the window by a window property, so
// that our own classes and the system's (BUTTON, EDIT) are reached alike. Containers hand a
// child's notifications back to the child (reflect_to_child), whatever kind the container is.
class ControlWindow {
 public:
  virtual ~ControlWindow();
  ControlWindow(const ControlWindow&) = delete;
  ControlWindow& operator=(const ControlWindow&) = delete;

  HWND hwnd() const { return window_; }
  static ControlWindow* of(HWND window);

  // A notification (WM_COMMAND) that the control sent to its parent; the result, if it took it.
  virtual std::optional<LRESULT> command(WORD /*code*/) { return std::nullopt; }
  // The brush that the control's background is painted with, its text colours set on `dc`
  // (WM_CTLCOLOR...); none for the system's colours.
  virtual HBRUSH colours(HDC /*dc*/) { return nullptr; }
  // Paints what the control shows into `dc`, its client area at (0, 0), `scale` device pixels a
  // unit: the screen's paint and a rendering to a file draw with the same code.
  virtual void paint(HDC dc, double scale) = 0;

  // Sees every message of the window first, before the control itself: what the window system
  // adds to a control (context menus, dropped files). A result takes the message.
  using Observer =
      std::function<std::optional<LRESULT>(UINT message, WPARAM w_param, LPARAM l_param)>;
  void set_observer(Observer observer) { observer_ = std::move(observer); }
  std::optional<LRESULT> observe(UINT message, WPARAM w_param, LPARAM l_param) {
    return observer_ ? observer_(message, w_param, l_param) : std::nullopt;
  }

  // The device pixels a unit of the control's window: its monitor's scale.
  double scale() const;
  // The client area at `scale` device pixels a unit: on the screen the window's own, another in
  // a rendering.
  RECT client_at(double scale) const;

 protected:
  ControlWindow() = default;
  // Takes the window made for this control (nullptr when it could not be made).
  void attach(HWND window);

 private:
  HWND window_ = nullptr;
  Observer observer_;
};

// Gives a child control the notifications that it sent to its parent (WM_COMMAND,
// WM_CTLCOLOR...); true with the result when the child took one. Every container calls it.
bool reflect_to_child(UINT message, WPARAM w_param, LPARAM l_param, LRESULT& result);

// Makes a child window of one of our own classes: the control is told its window at
// WM_NCCREATE, before any other message, through the creation parameter.
HWND create_child(ControlWindow* control, const wchar_t* window_class, DWORD ex_style, DWORD style,
                  HWND parent);

// The procedure of our own classes: hands every message to the control's handle().
class CustomControl : public ControlWindow {
 public:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param);

 protected:
  virtual LRESULT handle(UINT message, WPARAM w_param, LPARAM l_param);
  // Paints the update region through paint(), on WM_PAINT.
  void paint_now();
};

}  // namespace cp
