/*
 * Lists the calling thread's top-level windows and uses that list to find a shown topmost window,
 * to pick a dialog's owner, and to disable the other windows while a dialog is up.
 */
#include "win32/platform/thread_windows.h"

#include "win32/platform/win32_platform.h"

namespace cp {

std::vector<HWND> thread_windows() {
  std::vector<HWND> windows;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

namespace {

bool shown_topmost(HWND window) {
  return IsWindowVisible(window) && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

}  // namespace

bool thread_shows_topmost_window() {
  for (HWND window : thread_windows()) {
    if (shown_topmost(window)) return true;
  }
  return false;
}

HWND dialog_owner() {
  if (HWND active = GetActiveWindow()) return active;
  for (HWND window : thread_windows()) {
    if (shown_topmost(window)) return window;
  }
  return nullptr;
}

OtherWindowsDisabled::OtherWindowsDisabled(HWND owner) {
  for (HWND window : thread_windows()) {
    // Hidden and already-disabled windows are left alone, so the destructor re-enables only what
    // this one disabled.
    if (window == owner || !IsWindowVisible(window) || !IsWindowEnabled(window)) continue;
    EnableWindow(window, FALSE);
    disabled_.push_back(window);
  }
}

OtherWindowsDisabled::~OtherWindowsDisabled() {
  for (HWND window : disabled_) {
    // A window may have been destroyed while the dialog was up, so it is checked before being
    // enabled.
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
}

}  // namespace cp
