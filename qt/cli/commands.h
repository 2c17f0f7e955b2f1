#pragma once

#include <string>
#include <vector>

namespace cp::cli {

// Runs what the arguments ask for ("render", "--help", "--version"); anything else prints the
// usage on standard error. The process's exit status.
int run_command(int argc, char** argv, const std::vector<std::string>& args);

}  // namespace cp::cli
