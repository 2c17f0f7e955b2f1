#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace cp::assets {

// A picture file compiled into the program, byte for byte. Each one is a constant of
// program/assets/assets.h, which the build writes from the list in CMakeLists.txt.
struct Asset {
  std::string_view name;  // the file's name in program/assets/
  std::span<const std::uint8_t> bytes;
};

}  // namespace cp::assets
