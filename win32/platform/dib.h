#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/decode/picture.h"

namespace cp {

// A device-independent bitmap as the clipboard's CF_DIB holds it: an info header, colours or
// masks, and the pixels, without a file header. Ours are 24 bits, bottom-up.
std::vector<std::uint8_t> dib_of(const decode::Picture& picture);

// The BMP file that holds a CF_DIB's bitmap: the file header that the clipboard leaves out, in
// front of it, so that the bitmap is read like any BMP file. Empty when the header is not one.
std::vector<std::uint8_t> bmp_file_of_dib(std::span<const std::uint8_t> dib);

}  // namespace cp
