#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace cp::assets {

// The embedded picture file of that name (as listed in program/assets/README.md), byte for byte;
// empty for a name that is not embedded.
std::span<const std::uint8_t> file(std::string_view name);

}  // namespace cp::assets
