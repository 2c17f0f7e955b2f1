/*
 * Builds the three window declarations on the first call into a function-local static. It then
 * returns a span over them that stays valid for the rest of the process.
 */
#include "app/declarations/all_windows.h"

#include <vector>

#include "app/declarations/control_panel.h"
#include "app/declarations/preview_window.h"
#include "app/declarations/support_window.h"

namespace cp {

std::span<const WindowDecl> all_windows() {
  static const std::vector<WindowDecl> windows = {
      preview_window::declaration(), control_panel::declaration(), support_window::declaration()};
  return windows;
}

}  // namespace cp
