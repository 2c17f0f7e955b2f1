#pragma once

#include "qt/cli/render_options.h"

namespace cp::cli {

// Composes the preview's picture as the options say and writes it, without any window; needs
// a QApplication. The process's exit status: 0, or 1 after one line on standard error.
int render(const RenderOptions& options);

}  // namespace cp::cli
