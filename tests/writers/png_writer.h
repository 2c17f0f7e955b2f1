#pragma once

// Writes PNG files two ways. From a recipe, for the decoder tests: the rows as stored, the
// chunks between the header and the image data, Adam7 interlacing if asked; every row is
// stored with filter type None, so a recipe's bytes are the file's samples. And from pixels
// through libpng, filtered and compressed as real files are.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/writers/bytes.h"

namespace cp::testing {

enum ColourType : std::uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

// A chunk: its length, type, body and CRC.
Data chunk(std::string_view type, const Data& body);

struct PngRecipe {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  std::uint8_t bit_depth = 8;
  ColourType colour_type = kRgba;
  Data rows;                 // every row as stored, without its filter byte
  std::vector<Data> chunks;  // between IHDR and IDAT: PLTE, tRNS, sRGB
  bool interlaced = false;   // Adam7; then only 8 or 16 bits a sample
};

// The recipe's rows, filtered and compressed as one image data chunk's body.
Data compressed_rows(const PngRecipe& recipe);

// The recipe's header and extra chunks, then the given image data chunks and the end chunk.
Data assemble(const PngRecipe& recipe, const std::vector<Data>& image_data);

Data png_file(const PngRecipe& recipe);

// The number of samples a pixel of the colour type has.
int channels(ColourType colour_type);

// Top-down rows of 8-bit RGB (3 channels) or RGBA (4), written by libpng.
Data libpng_file(const Data& samples, int width, int height, int channels);

}  // namespace cp::testing
