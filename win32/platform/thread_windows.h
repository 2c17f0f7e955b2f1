#pragma once

#include <windows.h>

#include <vector>

namespace cp {

// The top-level windows of the calling thread, in Z order.
std::vector<HWND> thread_windows();

// Whether a shown window of the thread stays on top of other programs' windows.
bool thread_shows_topmost_window();

// While this lives, every enabled top-level window of the thread but the owner takes no input:
// a dialog that Windows makes modal to its owner alone is modal to the whole program.
class OtherWindowsDisabled {
 public:
  explicit OtherWindowsDisabled(HWND owner);
  ~OtherWindowsDisabled();
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

 private:
  std::vector<HWND> disabled_;
};

}  // namespace cp
