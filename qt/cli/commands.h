#pragma once

#include <string>
#include <vector>

namespace cp::cli {

// The command line on Qt: runs what the arguments ask for; `render` draws on Qt's offscreen
// platform whatever the session has. The process's exit status.
int run_qt_command(int argc, char** argv, const std::vector<std::string>& args);

}  // namespace cp::cli
