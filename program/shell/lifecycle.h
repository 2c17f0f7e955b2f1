#pragma once

#include <optional>

#include "core/model/host.h"

namespace cp {

// The handlers that open the program: the support window first, then the preview window and
// the control panel beside it; and the one that ends it.
std::optional<bool> on_preview_created(Host& host, ElementNumber fired);
std::optional<bool> on_panel_created(Host& host, ElementNumber fired);
std::optional<bool> on_panel_destroyed(Host& host, ElementNumber fired);

}  // namespace cp
