#pragma once

// Encoders for the benchmarks' inputs: small hand writers for BMP, PCX and ICO, libjpeg and
// libpng for JPEG and PNG. GIF comes from the tests' LZW writer. Input is top-down RGB.

#include <cstdint>
#include <vector>

#include "pictures.h"

namespace cp::bench {

using Encoded = std::vector<std::uint8_t>;

Encoded write_bmp24(const std::vector<std::uint8_t>& rgb, int width, int height);
Encoded write_ico32(const std::vector<std::uint8_t>& rgb, int width, int height);
Encoded write_pcx24(const std::vector<std::uint8_t>& rgb, int width, int height);
Encoded write_pcx8(const Indexed& picture, int width, int height);
Encoded write_jpeg(const std::vector<std::uint8_t>& rgb, int width, int height, int quality);
Encoded write_png(const std::vector<std::uint8_t>& rgb, int width, int height);

}  // namespace cp::bench
