#pragma once

// PNG files read by stb_image, a decoder that shares nothing with ours.

#include <cstdint>
#include <vector>

#include "core/decode/picture.h"

namespace cp::bench {

// The picture as RGBA; 0 x 0 when stb_image cannot read it.
decode::Picture read_png_with_stb(const std::vector<std::uint8_t>& png);

}  // namespace cp::bench
