#include "win32/controls/border_style.h"

#include <algorithm>

namespace cp {
namespace {

constexpr DWORD kAllStyles = WS_BORDER;
constexpr DWORD kAllExStyles = WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE;

// Windows' metrics: an edge is 2 pixels, a dialog frame 3, a thin edge and a line 1.
constexpr struct {
  BorderStyles styles;
  int width;
} kBorders[] = {
    {{0, 0}, 0},
    {{0, WS_EX_CLIENTEDGE}, 2},
    {{0, WS_EX_DLGMODALFRAME}, 3},
    {{0, WS_EX_STATICEDGE}, 1},
    {{0, WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME}, 5},
    {{WS_BORDER, 0}, 1},
};

int limited(int border_style) { return std::clamp(border_style, 0, 5); }

RECT inset(RECT area, int by) {
  InflateRect(&area, -by, -by);
  return area;
}

// The edge as DrawEdge draws it; what lies inside it.
RECT edge(HDC dc, RECT area, UINT kind) {
  DrawEdge(dc, &area, kind, BF_RECT | BF_ADJUST);
  return area;
}

}  // namespace

BorderStyles border_styles(int border_style) { return kBorders[limited(border_style)].styles; }

int border_width(int border_style) { return kBorders[limited(border_style)].width; }

void apply_border_style(HWND window, int border_style) {
  const BorderStyles wanted = border_styles(border_style);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  SetWindowLongPtrW(window, GWL_STYLE, (style & ~kAllStyles) | wanted.style);
  SetWindowLongPtrW(window, GWL_EXSTYLE, (ex_style & ~kAllExStyles) | wanted.ex_style);
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT draw_border(HDC dc, RECT area, int border_style) {
  switch (limited(border_style)) {
    case 1:
      return edge(dc, area, EDGE_SUNKEN);
    case 2: {
      // A raised edge and one ring of the button face inside it.
      const RECT inside = edge(dc, area, EDGE_RAISED);
      FrameRect(dc, &inside, GetSysColorBrush(COLOR_BTNFACE));
      return inset(inside, 1);
    }
    case 3:
      return edge(dc, area, BDR_SUNKENOUTER);
    case 4:
      return draw_border(dc, draw_border(dc, area, 2), 1);
    case 5:
      FrameRect(dc, &area, GetSysColorBrush(COLOR_WINDOWFRAME));
      return inset(area, 1);
    default:
      return area;
  }
}

}  // namespace cp
