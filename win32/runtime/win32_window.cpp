#include "win32/runtime/win32_window.h"

#include <cmath>

#include "win32/controls/control_window.h"
#include "win32/platform/window_class.h"
#include "win32/runtime/win32_window_system.h"
#include "win32/text/wide_text.h"

namespace cp {
namespace {

constexpr wchar_t kClassName[] = L"CaptchaPrankWindow";
constexpr wchar_t kWindowProperty[] = L"CaptchaPrankWindow";

struct Frame {
  DWORD style;
  DWORD ex_style;
};

// The frame of the declared border style: 0 none; otherwise a caption and a dialog frame,
// resizable for 1, 3 and 5, a tool window's narrow caption for 3 and 4, a sunken client edge for
// 5 and 6; the system menu and close button with the control box, the minimise and maximise
// buttons as declared.
Frame frame_of(const WindowFrame& declared) {
  const int border = declared.border_style;
  if (border == 0) return {WS_POPUP, 0};
  Frame frame{WS_CAPTION, 0};
  if (border == 1 || border == 3 || border == 5) frame.style |= WS_THICKFRAME;
  if (border == 3 || border == 4) frame.ex_style |= WS_EX_TOOLWINDOW;
  if (border == 5 || border == 6) frame.ex_style |= WS_EX_CLIENTEDGE;
  if (declared.control_box) frame.style |= WS_SYSMENU;
  if (declared.minimise_button) frame.style |= WS_MINIMIZEBOX;
  if (declared.maximise_button) frame.style |= WS_MAXIMIZEBOX;
  return frame;
}

int pixels(int units, double scale) { return static_cast<int>(std::lround(units * scale)); }
int units(LONG pixels, double scale) { return static_cast<int>(std::lround(pixels / scale)); }

}  // namespace

// The owner, as the window is made: an owned window is a popup of the window that loaded it; a
// window without an owner that must stay off the taskbar is owned by the hidden owner window
// (a modal window becomes so in begin_modal, before it is shown).
Win32Window::Win32Window(const ElementDecl& self, const WindowFrame& declared, HWND owner,
                         Win32WindowSystem& system, WindowEvents& events)
    : system_(system),
      events_(events),
      has_menu_(!self.menu.empty()),
      background_(std::make_unique<SolidBrush>(resolved_colour(colour_value(kButtonFace)))) {
  register_window_class({.name = kClassName,
                         .procedure = procedure,
                         .style = CS_DBLCLKS,
                         .icon = system.application_icon()});
  Frame frame = frame_of(declared);
  HWND parent = owner;
  if (owner) {
    frame.style |= WS_POPUP;
  } else if (!declared.in_taskbar) {
    parent = system.hidden_owner();
  }
  if (self.disabled) frame.style |= WS_DISABLED;
  window_ = CreateWindowExW(frame.ex_style, kClassName, L"", frame.style, self.place.left,
                            self.place.top, self.place.width, self.place.height, parent, nullptr,
                            GetModuleHandleW(nullptr), this);
}

Win32Window::~Win32Window() {
  if (!window_) return;
  RemovePropW(window_, kWindowProperty);
  ShowWindow(window_, SW_HIDE);
  system_.dispose(window_);
}

Win32Window* Win32Window::of(HWND window) {
  return window ? static_cast<Win32Window*>(GetPropW(window, kWindowProperty)) : nullptr;
}

double Win32Window::scale() const {
  const UINT dpi = GetDpiForWindow(window_);
  return dpi == 0 ? 1.0 : dpi / 96.0;
}

void Win32Window::set_title(const std::string& title) {
  SetWindowTextW(window_, to_wide(title).c_str());
}

void Win32Window::set_background(std::int32_t colour) {
  background_ = std::make_unique<SolidBrush>(resolved_colour(colour));
  InvalidateRect(window_, nullptr, TRUE);
}

void Win32Window::set_always_on_top(bool on_top) {
  SetWindowPos(window_, on_top ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Window::set_movable(bool movable) {
  if (!movable) DeleteMenu(GetSystemMenu(window_, FALSE), SC_MOVE, MF_BYCOMMAND);
}

Place Win32Window::outer() const {
  RECT rect{};
  GetWindowRect(window_, &rect);
  const double ratio = scale();
  return {units(rect.left, ratio), units(rect.top, ratio), units(rect.right - rect.left, ratio),
          units(rect.bottom - rect.top, ratio)};
}

void Win32Window::set_outer(const Place& outer) {
  const double ratio = scale();
  SetWindowPos(window_, nullptr, pixels(outer.left, ratio), pixels(outer.top, ratio),
               pixels(outer.width, ratio), pixels(outer.height, ratio),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::show() {
  ShowWindow(window_, SW_SHOW);
  keep_focus(true);
}

void Win32Window::focus_next() {
  HWND next = GetNextDlgTabItem(window_, GetFocus(), FALSE);
  if (next) SetFocus(next);
}

// Modal to the program: the windows without an owner are disabled until the modality ends, and
// the window itself is owned by the hidden owner window, so that it has no taskbar button.
void Win32Window::begin_modal(std::span<NativeWindow* const> others) {
  if (!GetWindow(window_, GW_OWNER)) {
    SetWindowLongPtrW(window_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(system_.hidden_owner()));
  }
  for (NativeWindow* other : others) {
    HWND hwnd = static_cast<Win32Window*>(other)->window_;
    disabled_by_.emplace_back(hwnd, IsWindowEnabled(hwnd) != FALSE);
    EnableWindow(hwnd, FALSE);
  }
}

void Win32Window::end_modal() {
  for (const auto& [hwnd, was_enabled] : disabled_by_) {
    if (IsWindow(hwnd)) EnableWindow(hwnd, was_enabled);
  }
  disabled_by_.clear();
}

// A window gives the focus back to the control that had it when the window was left, as a
// dialog does; the first control that takes the focus otherwise.
void Win32Window::keep_focus(bool activated) {
  if (!activated) {
    HWND focus = GetFocus();
    if (focus && IsChild(window_, focus)) last_focus_ = focus;
    return;
  }
  HWND focus = last_focus_ && IsChild(window_, last_focus_) && IsWindowEnabled(last_focus_)
                   ? last_focus_
                   : GetNextDlgTabItem(window_, nullptr, FALSE);
  if (focus && GetActiveWindow() == window_) SetFocus(focus);
}

LRESULT CALLBACK Win32Window::procedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<Win32Window*>(reinterpret_cast<const CREATESTRUCTW*>(l_param)->lpCreateParams);
    self->window_ = window;
    SetPropW(window, kWindowProperty, self);
  }
  Win32Window* self = of(window);
  if (!self) return DefWindowProcW(window, message, w_param, l_param);
  return self->handle(message, w_param, l_param);
}

LRESULT Win32Window::handle(UINT message, WPARAM w_param, LPARAM l_param) {
  LRESULT reflected = 0;
  if (reflect_to_child(message, w_param, l_param, reflected)) return reflected;
  switch (message) {
    case WM_CLOSE:  // the close button, Alt+F4, the system menu: the host decides
      events_.close_requested();
      return 0;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window_, &client);
      FillRect(reinterpret_cast<HDC>(w_param), &client, background_->handle());
      return 1;
    }
    case WM_ACTIVATE:
      keep_focus(LOWORD(w_param) != WA_INACTIVE);
      return 0;
    case WM_CONTEXTMENU:
      if (!has_menu_) break;
      events_.menu({static_cast<short>(LOWORD(l_param)), static_cast<short>(HIWORD(l_param))});
      return 0;
    case WM_SETCURSOR:
      if (!system_.busy()) break;
      SetCursor(LoadCursorW(nullptr, IDC_WAIT));
      return TRUE;
    case WM_QUERYENDSESSION:
      return system_.may_end_session();
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(l_param);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, w_param, l_param);
}

}  // namespace cp
