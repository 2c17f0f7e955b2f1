#pragma once

#include <windows.h>

namespace cp {

// The frames of picture boxes, edit boxes and labels (border styles 0 to 5), as the window
// styles that make Windows draw them: 1 a sunken edge (WS_EX_CLIENTEDGE), 2 a raised frame
// (WS_EX_DLGMODALFRAME), 3 a thin sunken edge (WS_EX_STATICEDGE), 4 a sunken edge inside a
// raised frame (both of the first two), 5 a single line (WS_BORDER). Out-of-range styles are
// limited to 0..5.
struct BorderStyles {
  DWORD style;
  DWORD ex_style;
};
BorderStyles border_styles(int border_style);

// Gives the window the frame of the border style and has Windows draw it anew.
void apply_border_style(HWND window, int border_style);

}  // namespace cp
