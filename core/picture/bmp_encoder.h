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

// The same, made in the picture's own memory where it is wide enough: a file as large as the
// picture needs no second buffer of its size, whose pages would all be new to the process.
std::vector<std::uint8_t> encode_bmp24(decode::Picture&& picture);

}  // namespace cp
