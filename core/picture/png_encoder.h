#pragma once

#include <cstdint>
#include <vector>

#include "core/decode/picture.h"

namespace cp {

// An 8-bit RGB PNG of a picture whose alpha is dropped (a composition is opaque); empty when
// the encoder could not make one (out of memory).
std::vector<std::uint8_t> encode_png_rgb(const decode::Picture& picture);

// An 8-bit PNG that keeps the picture's transparency (RGB when it has none).
std::vector<std::uint8_t> encode_png_rgba(const decode::Picture& picture);

}  // namespace cp
