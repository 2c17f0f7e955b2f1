#pragma once

#include <optional>

namespace cp {

class Program;

// The handlers that open the program: the support window first, then the preview window and
// the control panel beside it; and the one that ends it.
std::optional<bool> on_preview_created(Program& program);
std::optional<bool> on_panel_created(Program& program);
std::optional<bool> on_panel_destroyed(Program& program);

}  // namespace cp
