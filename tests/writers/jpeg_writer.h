#pragma once

// Writes JPEG files with libjpeg: from samples and a recipe that says how they are stored.

#include <cstdio>  // jpeglib.h uses FILE and size_t without including their headers

#include <jpeglib.h>

#include "tests/writers/bytes.h"

namespace cp::testing {

struct JpegRecipe {
  int width = 16;
  int height = 16;
  J_COLOR_SPACE input = JCS_RGB;     // what the samples are
  J_COLOR_SPACE stored = JCS_YCbCr;  // what the file holds
  int quality = 100;
  // Every component at full resolution, so flat 8 x 8 blocks come back within a step or two
  // of their samples at quality 100; false: libjpeg's usual 2 x 2 chroma subsampling.
  bool full_chroma = true;
  bool adobe_marker = false;  // libjpeg writes one for RGB, CMYK and YCCK unless told not to
  bool progressive = false;
};

// Top-down rows of the recipe's input colour space, width times its components a row.
Data jpeg_file(const JpegRecipe& recipe, const Data& samples);

// Top-down rows of red, green, blue as a camera or a picture editor stores them: YCbCr with
// 2 x 2 chroma subsampling, at the quality.
Data photo_jpeg(const Data& rgb, int width, int height, int quality);

// A grey baseline JPEG at libjpeg's default quality, with a pattern that changes from pixel to
// pixel: for tests that need a real one of a given size.
Data grey_jpeg(int width, int height);

}  // namespace cp::testing
