#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "core/model/host.h"

namespace cp {

// A filter text "description|pattern|description|pattern" as (description, pattern) pairs.
// Trailing white space is dropped and a trailing "||" ends the list early.
std::vector<std::pair<std::string, std::string>> parse_filter(std::string_view filter);

// Shows the file dialog that a common-dialog control describes. On confirmation the control's
// file name becomes the chosen full path, its folder the current directory (unless the control
// keeps the current directory) and the result is true; on cancel nothing changes.
bool open_file_dialog(Host& host, WindowNumber window, ElementNumber dialog);

}  // namespace cp
