/*
 * Holds the behaviour shared by every declared control. The constructor takes ownership of the
 * control window and hooks an observer into its messages. It then applies tab stop, place, enabled
 * state, stacking and visibility from the declaration. observe turns context-menu and file-drop
 * messages into host events. Place converts between device pixels and units with the window's own
 * scale, and rendering is handed to render_control.
 */
#include "win32/runtime/win32_control.h"

#include <shellapi.h>

#include <cmath>

#include "win32/runtime/render.h"
#include "win32/text/wide_text.h"

namespace cp {
namespace {

// 150 pixels at scale 1.5 is 100 units; in the other direction, 101 units is 151.5 pixels, which
// rounds to 152.
int units(LONG pixels, double scale) { return static_cast<int>(std::lround(pixels / scale)); }
int pixels(int units, double scale) { return static_cast<int>(std::lround(units * scale)); }

std::vector<PictureSource> dropped_files(HDROP drop) {
  std::vector<PictureSource> files;
  // An index of 0xFFFFFFFF asks for the number of dropped files rather than a name.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length query leaves out the terminator, so one more character is reserved. resize then
    // trims to the length actually copied.
    std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
    if (!name.empty()) files.push_back({.file_name = to_utf8(name)});
  }
  return files;
}

}  // namespace

Win32Control::Win32Control(std::unique_ptr<ControlWindow> window, const ElementDecl& element,
                           ElementEvents& events)
    : window_(std::move(window)),
      element_(element.number),
      events_(events),
      has_menu_(!element.menu.empty()),
      takes_pictures_(element.takes_pictures != nullptr) {
  HWND hwnd = window_->hwnd();
  // observe sees the window's messages first; std::nullopt leaves a message to the window's own
  // handling.
  window_->set_observer([this](UINT message, WPARAM w_param, LPARAM l_param) {
    return observe(message, w_param, l_param);
  });
  // Only elements that take pictures accept drops, so only they receive WM_DROPFILES.
  if (takes_pictures_) DragAcceptFiles(hwnd, TRUE);
  const bool tab_stop = element.tab_stop;
  LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  // The flag is cleared as well as set, so the declaration wins over whatever style the window was
  // created with.
  style = tab_stop ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP);
  SetWindowLongPtrW(hwnd, GWL_STYLE, style);
  set_place(element.place);
  if (element.disabled) EnableWindow(hwnd, FALSE);
  // Each new sibling goes above those made before it; the controls are made from the last
  // element to the first, so the earlier element ends up on top.
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (element.visible) ShowWindow(hwnd, SW_SHOWNA);
}

std::optional<LRESULT> Win32Control::observe(UINT message, WPARAM w_param, LPARAM l_param) {
  switch (message) {
    case WM_CONTEXTMENU:
      if (!has_menu_) return std::nullopt;  // the window's menu, or the control's own
      // The screen coordinates are cast to short, which keeps them negative on monitors left of or
      // above the primary one.
      events_.menu(element_,
                   {static_cast<short>(LOWORD(l_param)), static_cast<short>(HIWORD(l_param))});
      return 0;
    case WM_DROPFILES: {
      auto drop = reinterpret_cast<HDROP>(w_param);
      std::vector<PictureSource> files = dropped_files(drop);
      // The names are already copied, so the drop handle can be released before the host is told.
      DragFinish(drop);
      if (!files.empty()) events_.pictures(element_, std::move(files));
      return 0;
    }
    default:
      return std::nullopt;
  }
}

Place Win32Control::place() const {
  HWND hwnd = window_->hwnd();
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  // Maps the screen rectangle into the parent's client coordinates, so the place is relative to
  // the container.
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
  const double scale = window_->scale();
  return {units(rect.left, scale), units(rect.top, scale), units(rect.right - rect.left, scale),
          units(rect.bottom - rect.top, scale)};
}

void Win32Control::set_place(const Place& place) {
  const double scale = window_->scale();
  MoveWindow(window_->hwnd(), pixels(place.left, scale), pixels(place.top, scale),
             pixels(place.width, scale), pixels(place.height, scale), TRUE);
}

bool Win32Control::visible() const { return IsWindowVisible(window_->hwnd()); }

void Win32Control::set_visible(bool visible) {
  ShowWindow(window_->hwnd(), visible ? SW_SHOWNA : SW_HIDE);
}

bool Win32Control::enabled() const { return IsWindowEnabled(window_->hwnd()); }

void Win32Control::set_enabled(bool enabled) { EnableWindow(window_->hwnd(), enabled); }

bool Win32Control::has_focus() const { return GetFocus() == window_->hwnd(); }

Rendering Win32Control::render(double scale) { return render_control(window_->hwnd(), scale); }

}  // namespace cp
