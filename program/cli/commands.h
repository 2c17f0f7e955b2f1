#pragma once

#include <functional>
#include <string>
#include <vector>

#include "program/cli/render_options.h"

namespace cp::cli {

// What the front end does for `render` once its options are read: sets up drawing without a
// display and renders. The process's exit status.
using Renderer = std::function<int(const RenderOptions& options)>;

// Runs what the arguments ask for ("render", "--help", "--version"); anything else prints the
// usage on standard error. The process's exit status.
int run_command(const std::vector<std::string>& args, const Renderer& render);

}  // namespace cp::cli
