// The program in the page: the three declared windows on the page's window system. main()
// keeps running, its stack set aside, for as long as the program does.
#include <vector>

#include "core/host/window_host.h"
#include "program/declarations/all_windows.h"
#include "program/names/preview_window.h"
#include "program/prepared/known_pictures.h"
#include "web/platform/page_platform.h"
#include "web/runtime/page_window_system.h"

int main() {
  cp::PageWindowSystem system;  // made before the host and gone after it
  cp::PagePlatform platform;
  // The declared pictures as the build prepared them: shown decoding nothing.
  const std::vector<cp::WindowDecl> windows = cp::with_known_pictures(cp::all_windows());
  cp::WindowHost program(system, platform, windows);
  return program.run(cp::preview_window::kWindow);
}
