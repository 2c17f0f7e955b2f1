/*
 * Holds the program's window declarations, built once on first use in a function-local static, and
 * finds one by window number with a linear search.
 */
#include "program/declarations/all_windows.h"

#include <algorithm>
#include <vector>

namespace cp {

std::span<const WindowDecl> all_windows() {
  static const std::vector<WindowDecl> windows = {
      preview_window::declaration(), control_panel::declaration(), support_window::declaration()};
  return windows;
}

const WindowDecl* window_declaration(WindowNumber window) {
  const auto windows = all_windows();
  const auto found = std::find_if(windows.begin(), windows.end(),
                                  [&](const WindowDecl& decl) { return decl.window == window; });
  // The pointer refers into the static vector, so it stays valid for the rest of the program.
  return found == windows.end() ? nullptr : &*found;
}

}  // namespace cp
