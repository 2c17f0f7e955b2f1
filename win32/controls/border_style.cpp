/*
 * Turns a border style number into Win32 style bits and swaps them into a window in place of any
 * earlier border's bits.
 */
#include "win32/controls/border_style.h"

#include <algorithm>

namespace cp {
namespace {

// These masks hold every bit that any border style sets. They are cleared before the wanted bits
// go in, so a change of style leaves no old frame behind.
constexpr DWORD kAllStyles = WS_BORDER;
constexpr DWORD kAllExStyles = WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE;

constexpr BorderStyles kBorders[] = {
    {0, 0},
    {0, WS_EX_CLIENTEDGE},
    {0, WS_EX_DLGMODALFRAME},
    {0, WS_EX_STATICEDGE},
    {0, WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME},
    {WS_BORDER, 0},
};

// For example, -3 becomes 0 and 9 becomes 5.
int limited(int border_style) { return std::clamp(border_style, 0, 5); }

}  // namespace

BorderStyles border_styles(int border_style) { return kBorders[limited(border_style)]; }

void apply_border_style(HWND window, int border_style) {
  const BorderStyles wanted = border_styles(border_style);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  SetWindowLongPtrW(window, GWL_STYLE, (style & ~kAllStyles) | wanted.style);
  SetWindowLongPtrW(window, GWL_EXSTYLE, (ex_style & ~kAllExStyles) | wanted.ex_style);
  // SWP_FRAMECHANGED has Windows recompute and redraw the frame; a changed style alone does not
  // show until then.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace cp
