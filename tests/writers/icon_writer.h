#pragma once

// Writes icon and cursor files: the directory, then each entry's data, a bitmap (a DIB whose
// height counts the colour rows and the AND mask together) or a whole PNG file.

#include <cstdint>
#include <vector>

#include "tests/writers/bmp_writer.h"
#include "tests/writers/bytes.h"

namespace cp::testing {

struct IconEntry {
  std::uint8_t width_byte = 1;  // 0 stands for 256 or more
  std::uint8_t colours_byte = 0;
  Data data;
};

// An icon (type 1) or cursor (type 2) file.
Data icon_file(const std::vector<IconEntry>& entries, unsigned type = 1);

// A bitmap entry: header (with the height of colour rows and mask rows together), table,
// colour rows, AND mask rows (each padded to 4 bytes).
Data bitmap_entry(Dib dib, const Data& colour_rows, const Data& mask_rows);

// Top-down rows of red, green, blue as an icon of one opaque 32-bit entry, whose directory
// gives its width as 0 (256 or more) and leaves the size to the bitmap.
Data icon32_file(const Data& rgb, int width, int height);

}  // namespace cp::testing
