#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/decode/picture.h"

namespace cp {

// A Windows bitmap file of 24 bits per pixel, uncompressed, rows stored bottom-up and padded
// to four bytes. The pixels come top-down as R, G, B bytes, `stride` bytes a row.
std::vector<std::uint8_t> encode_bmp24(int width, int height, std::span<const std::uint8_t> rgb,
                                       std::size_t stride);

// The same of a decoded picture, whose alpha is dropped (a composition is opaque).
std::vector<std::uint8_t> encode_bmp24(const decode::Picture& picture);

}  // namespace cp
