#pragma once

#include <optional>
#include <string_view>

namespace cp {

class Program;

// The addresses the support window hands out (set when the program is configured).
std::string_view home_page_address();
std::string_view browser_download_address();
std::string_view viewer_download_address();

// The support window's handlers. It refuses every close request: each way out is one of its
// four buttons, and each of them ends by destroying the window.
std::optional<bool> refuse_to_close(Program& program);
std::optional<bool> copy_home_page(Program& program);
std::optional<bool> download_browser(Program& program);
std::optional<bool> download_viewer(Program& program);
std::optional<bool> go_away(Program& program);

}  // namespace cp
