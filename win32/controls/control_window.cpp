/*
 * Links each native control window to its ControlWindow through a window property holding the
 * object's pointer. create_child passes the object as the creation parameter. For classes that use
 * CustomControl::procedure, attach sets the property at WM_NCCREATE, so every later message finds
 * the object. Containers hand WM_COMMAND and WM_CTLCOLOR messages back to the child through
 * reflect_to_child. The destructor removes the property before destroying the window.
 */
#include "win32/controls/control_window.h"

#include <cmath>

namespace cp {
namespace {

constexpr wchar_t kControlProperty[] = L"CaptchaPrankControl";

}  // namespace

ControlWindow::~ControlWindow() {
  // The window may already be gone, for example when it was destroyed with its parent.
  if (window_ && IsWindow(window_)) {
    RemovePropW(window_, kControlProperty);
    DestroyWindow(window_);
  }
}

ControlWindow* ControlWindow::of(HWND window) {
  // A window that never had the property gives null, as does a null window.
  return window ? static_cast<ControlWindow*>(GetPropW(window, kControlProperty)) : nullptr;
}

void ControlWindow::attach(HWND window) {
  window_ = window;
  if (window_) SetPropW(window_, kControlProperty, this);
}

double ControlWindow::scale() const {
  // No window, or a DPI of 0, is taken as 96 DPI, a scale of 1.
  const UINT dpi = window_ ? GetDpiForWindow(window_) : 0;
  return dpi == 0 ? 1.0 : dpi / 96.0;
}

RECT ControlWindow::client_at(double scale) const {
  RECT client{};
  GetClientRect(window_, &client);
  const double own = this->scale();
  if (own == scale) return client;
  // The size is converted through units: 200 pixels wide at an own scale of 1.5, asked for at 1.0,
  // gives lround(133.33) = 133.
  client.right = static_cast<LONG>(std::lround(client.right / own * scale));
  client.bottom = static_cast<LONG>(std::lround(client.bottom / own * scale));
  return client;
}

bool reflect_to_child(UINT message, WPARAM w_param, LPARAM l_param, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      // For WM_COMMAND, l_param is the sending control's window; menus and accelerators send 0,
      // and with no child found the message is not taken.
      ControlWindow* child = ControlWindow::of(reinterpret_cast<HWND>(l_param));
      if (!child) return false;
      const auto taken = child->command(HIWORD(w_param));
      if (!taken) return false;
      result = *taken;
      return true;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      ControlWindow* child = ControlWindow::of(reinterpret_cast<HWND>(l_param));
      // w_param is the child's DC and l_param the child. A null brush leaves the system's colours
      // in place.
      HBRUSH brush = child ? child->colours(reinterpret_cast<HDC>(w_param)) : nullptr;
      if (!brush) return false;
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    default:
      return false;
  }
}

HWND create_child(ControlWindow* control, const wchar_t* window_class, DWORD ex_style, DWORD style,
                  HWND parent) {
  return CreateWindowExW(ex_style, window_class, L"", style | WS_CHILD, 0, 0, 0, 0, parent, nullptr,
                         GetModuleHandleW(nullptr), control);
}

LRESULT CALLBACK CustomControl::procedure(HWND window, UINT message, WPARAM w_param,
                                          LPARAM l_param) {
  // WM_NCCREATE is the first message that carries the creation parameter. Attaching here lets of()
  // find the control for this message and all later ones.
  if (message == WM_NCCREATE) {
    auto* control = static_cast<CustomControl*>(
        reinterpret_cast<const CREATESTRUCTW*>(l_param)->lpCreateParams);
    if (control) control->attach(window);
  }
  auto* control = dynamic_cast<CustomControl*>(ControlWindow::of(window));
  // Only the control whose own window this is handles the message; anything else gets default
  // handling.
  if (!control || control->hwnd() != window) {
    return DefWindowProcW(window, message, w_param, l_param);
  }
  // The observer sees each message first, and a result from it ends the handling.
  if (const auto taken = control->observe(message, w_param, l_param)) return *taken;
  return control->handle(message, w_param, l_param);
}

LRESULT CustomControl::handle(UINT message, WPARAM w_param, LPARAM l_param) {
  LRESULT reflected = 0;
  if (reflect_to_child(message, w_param, l_param, reflected)) return reflected;
  switch (message) {
    case WM_PAINT:
      paint_now();
      return 0;
    case WM_PRINTCLIENT:
      paint(reinterpret_cast<HDC>(w_param), scale());
      return 0;
    case WM_ERASEBKGND:
      // Telling Windows the background is erased avoids painting it twice.
      return 1;  // every pixel comes from paint()
    default:
      return DefWindowProcW(hwnd(), message, w_param, l_param);
  }
}

void CustomControl::paint_now() {
  PAINTSTRUCT paint_info{};
  HDC dc = BeginPaint(hwnd(), &paint_info);
  // paint runs only when BeginPaint gave a DC; EndPaint closes the paint in either case.
  if (dc) paint(dc, scale());
  EndPaint(hwnd(), &paint_info);
}

}  // namespace cp
