#pragma once

#include <optional>
#include <string_view>

#include "core/model/host.h"

namespace cp {

// The addresses the support window hands out (set when the program is configured).
std::string_view home_page_address();
std::string_view browser_download_address();
std::string_view viewer_download_address();

// The support window's handlers. It refuses every close request: each way out is one of its
// four buttons, and each of them ends by destroying the window.
std::optional<bool> refuse_to_close(Host& host, ElementNumber fired);
std::optional<bool> copy_home_page(Host& host, ElementNumber fired);
std::optional<bool> download_browser(Host& host, ElementNumber fired);
std::optional<bool> download_viewer(Host& host, ElementNumber fired);
std::optional<bool> go_away(Host& host, ElementNumber fired);

}  // namespace cp
