#pragma once

#include <string>
#include <vector>

namespace cp::cli {

// The command line on Windows: runs what the arguments ask for; `render` draws with the Win32
// window system on windows that are never shown. Its output goes to the console that the
// program was started from, or wherever its standard streams were sent. The process's exit
// status.
int run_win32_command(const std::vector<std::string>& args);

// The program's arguments in UTF-8, without the program's own name.
std::vector<std::string> command_line_arguments();

}  // namespace cp::cli
