#pragma once

#include <cstdint>
#include <span>

namespace cp {

// Turns opaque pixels between the pictures' order, R, G, B, 255, and the order screens draw,
// B, G, R, 255 (see DisplayPixels), in place: the first and third byte of every four change
// places and the fourth becomes 255, as a screen's fourth byte means nothing.
void swap_pixel_order(std::span<std::uint8_t> pixels);

}  // namespace cp
