#pragma once

#include <windows.h>

namespace cp {

// A window class of the program's: registered at its first use, found registered afterwards.
struct WindowClass {
  const wchar_t* name;
  WNDPROC procedure;
  UINT style = 0;
  HBRUSH background = nullptr;  // none: the window paints every pixel itself
  HCURSOR cursor = nullptr;     // none: the arrow
  HICON icon = nullptr;         // none: the system's default icon
};

// True when the class is registered (now or before).
bool register_window_class(const WindowClass& window_class);

}  // namespace cp
