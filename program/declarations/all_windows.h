#pragma once

#include <span>

#include "core/model/declaration.h"

namespace cp {

// The declarations of the program's three windows, made once.
std::span<const WindowDecl> all_windows();

// The declaration of one of them; nullptr for a window number that is not declared.
const WindowDecl* window_declaration(WindowNumber window);

namespace preview_window {
WindowDecl declaration();
}
namespace control_panel {
WindowDecl declaration();
}
namespace support_window {
WindowDecl declaration();
}

}  // namespace cp
