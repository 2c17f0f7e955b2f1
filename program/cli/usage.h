#pragma once

#include <string_view>

namespace cp::cli {

// The usage, in Chinese and English, with an example.
std::string_view usage();

// "captcha-prank 0.1.0"
std::string_view version();

}  // namespace cp::cli
