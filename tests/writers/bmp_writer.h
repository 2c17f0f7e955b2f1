#pragma once

// Writes device-independent bitmaps field by field, so that each test states only what it is
// about: BMP files, and the bitmaps inside icons (icon_writer.h).

#include <cstdint>
#include <vector>

#include "tests/writers/bytes.h"

namespace cp::testing {

struct Dib {
  std::uint32_t header_size = 40;  // 12 (core), 40, 52, 56, 108 or 124
  std::int32_t width = 1;
  std::int32_t height = 1;  // negative: top-down
  std::uint16_t planes = 1;
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;  // 0 RGB, 1 RLE8, 2 RLE4, 3 BITFIELDS
  std::uint32_t colours_used = 0;
  std::vector<std::uint32_t> masks;  // red, green, blue (alpha): in the header from 52 bytes on
  std::vector<Rgb> palette;
  Data pixels;  // as stored: the first stored row first, padding included
};

// The information header, any masks after it, and the colour table.
Data header_and_table(const Dib& dib);

// A whole BMP file. The pixel offset points `gap` bytes past the colour table: unused bytes
// stand there, or with a negative gap the offset points into the table.
Data bmp_file(const Dib& dib, int gap = 0);

// Top-down rows of red, green, blue as an uncompressed 24-bit BMP file.
Data bmp24_file(const Data& rgb, int width, int height);

// Top-down rows of red, green, blue as a bitmap stores them: bottom-up, blue, green, red
// (and alpha 255 at 4 bytes a pixel), each row padded to 4 bytes.
Data stored_rows(const Data& rgb, int width, int height, int bytes_per_pixel);

}  // namespace cp::testing
