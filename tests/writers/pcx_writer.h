#pragma once

// Writes PCX files from the header's fields and scan lines already run-length coded, and codes
// scan lines the way a PCX writer does.

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/writers/bytes.h"

namespace cp::testing {

struct Pcx {
  std::uint8_t version = 5;
  std::uint8_t bits = 8;
  unsigned x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  std::vector<Rgb> header_palette;  // up to 16 colours
  std::uint8_t planes = 1;
  unsigned bytes_per_line = 2;
  Data data;                                // run-length coded scan lines
  std::optional<std::vector<Rgb>> palette;  // the 256-colour block after a 0C marker
};

Data pcx_file(const Pcx& pcx);

// Top-down rows of red, green, blue as three 8-bit planes, run-length coded; an even width.
Data pcx24_file(const Data& rgb, int width, int height);

// Top-down rows of colour indices as one 8-bit plane with a 256-colour palette block; an even
// width.
Data pcx8_file(const Data& indices, const std::vector<Rgb>& palette, int width, int height);

}  // namespace cp::testing
