/*
 * Registers a window class under the module of the running program. The lookup first makes
 * repeated calls for the same name return true without registering again.
 */
#include "win32/platform/window_class.h"

namespace cp {

bool register_window_class(const WindowClass& window_class) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{.cbSize = sizeof(WNDCLASSEXW)};
  if (GetClassInfoExW(instance, window_class.name, &existing)) return true;
  WNDCLASSEXW description{};
  description.cbSize = sizeof description;
  description.style = window_class.style;
  description.lpfnWndProc = window_class.procedure;
  description.hInstance = instance;
  // A null cursor falls back to the system arrow.
  description.hCursor = window_class.cursor ? window_class.cursor : LoadCursorW(nullptr, IDC_ARROW);
  description.hbrBackground = window_class.background;
  description.hIcon = window_class.icon;
  description.lpszClassName = window_class.name;
  // A class registered between the lookup and this call also counts as success.
  return RegisterClassExW(&description) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace cp
