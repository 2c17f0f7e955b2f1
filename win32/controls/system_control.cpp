/*
 * Creates a Windows control of a given class and subclasses it, so every message passes first
 * through `observe` and then through the virtual `handle`, which defaults to the system procedure.
 * The subclass is keyed by a fixed id and carries the control's pointer, and it is removed in the
 * destructor. The control's font is owned here as a `GdiFont` and replaced as a whole on each
 * `set_font`.
 */
#include "win32/controls/system_control.h"

#include <commctrl.h>

namespace cp {
namespace {

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

SystemControl::SystemControl(const wchar_t* window_class, DWORD ex_style, DWORD style,
                             HWND parent) {
  // The window is created with no size and with WS_CHILD and WS_CLIPSIBLINGS added to the caller's
  // styles.
  attach(CreateWindowExW(ex_style, window_class, L"", style | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0,
                         0, parent, nullptr, GetModuleHandleW(nullptr), nullptr));
  // `this` travels as the subclass's reference data and comes back as `self` in `subclass`.
  if (hwnd()) SetWindowSubclass(hwnd(), subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  // A font is set from a default-constructed record as soon as the window exists.
  set_font({});
}

SystemControl::~SystemControl() {
  if (hwnd()) RemoveWindowSubclass(hwnd(), subclass, kSubclassId);
}

void SystemControl::set_font(const FontLook& look) {
  auto font = std::make_unique<GdiFont>(look, scale());
  SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font->handle()), TRUE);
  // The old font is deleted only after the window has switched to the new one; deleting it earlier
  // would leave the window holding a deleted handle.
  font_ = std::move(font);  // the window used the old one until now
}

void SystemControl::paint(HDC dc, double) {
  // Asks the control to draw its client area, frame and background into the given DC, which may be
  // a rendering's DC.
  SendMessageW(hwnd(), WM_PRINT, reinterpret_cast<WPARAM>(dc),
               PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
}

LRESULT SystemControl::handle(UINT message, WPARAM w_param, LPARAM l_param) {
  return call_system(message, w_param, l_param);
}

LRESULT SystemControl::call_system(UINT message, WPARAM w_param, LPARAM l_param) {
  return DefSubclassProc(hwnd(), message, w_param, l_param);
}

void SystemControl::set_style_bits(DWORD mask, DWORD bits) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_STYLE));
  // Only bits inside the mask change; bits given outside it are ignored.
  SetWindowLongPtrW(hwnd(), GWL_STYLE, (style & ~mask) | (bits & mask));
  InvalidateRect(hwnd(), nullptr, TRUE);
}

LRESULT CALLBACK SystemControl::subclass(HWND window, UINT message, WPARAM w_param, LPARAM l_param,
                                         UINT_PTR, DWORD_PTR self) {
  auto* control = reinterpret_cast<SystemControl*>(self);
  // A window whose `ControlWindow` is not this control goes straight to the next procedure.
  if (ControlWindow::of(window) != control)
    return DefSubclassProc(window, message, w_param, l_param);
  // A value returned by `observe` ends the message; without one, `handle` gets it.
  if (const auto taken = control->observe(message, w_param, l_param)) return *taken;
  return control->handle(message, w_param, l_param);
}

}  // namespace cp
