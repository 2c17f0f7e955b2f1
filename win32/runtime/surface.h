#pragma once

#include <windows.h>

namespace cp {

// What a Win32 window or control offers to controls made on it: the window they are children
// of.
class Win32Surface {
 public:
  virtual ~Win32Surface() = default;
  virtual HWND surface_window() const = 0;
};

}  // namespace cp
