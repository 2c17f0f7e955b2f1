#pragma once

#include <string>
#include <string_view>

namespace cp::cli {

// The usage, in Chinese and English, with an example.
std::string usage();

// "captcha-prank 0.1.0"
std::string_view version();

}  // namespace cp::cli
