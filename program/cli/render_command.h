#pragma once

#include "core/host/composition.h"
#include "core/model/platform.h"
#include "program/cli/render_options.h"

namespace cp::cli {

// Composes the preview's picture as the options say and writes it, without any window, on the
// front end's window system (which must be able to draw without a display). The process's exit
// status: 0, or 1 after one line on standard error.
int render(const RenderOptions& options, WindowSystem& system, Platform& platform);

}  // namespace cp::cli
