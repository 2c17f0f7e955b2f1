/*
 * Builds the pictures the pipeline tests show and reads colours back from what they produce: a
 * picture arrives as BMP or GIF bytes in a SharedPicture, and each colour_at reads one pixel, as
 * Rgb, from prepared, displayed or decoded pixels.
 */
#pragma once

#include <cstddef>

#include "core/decode/picture.h"
#include "core/picture/prepare.h"
#include "core/picture/shared_picture.h"
#include "tests/common/blinking_gif.h"
#include "tests/writers/bmp_writer.h"

namespace cp::testing {

inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};

// A BMP of one colour all over.
inline SharedPicture solid_picture(int width, int height, Rgb colour) {
  Data rgb;
  for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), colour.begin(), colour.end());
  return SharedPicture(bmp24_file(rgb, width, height));
}

inline SharedPicture blinking_picture() { return SharedPicture(blinking_gif()); }

// Prepared pixels are B, G, R, 255.
inline Rgb colour_at(const PixelsView& pixels, int x, int y) {
  // Four bytes a pixel, row after row: in a picture 3 pixels wide, (2, 1) starts at (1 * 3 + 2) *
  // 4 = 20.
  const std::size_t at = (static_cast<std::size_t>(y) * pixels.width + x) * 4;
  return {pixels.bgrx[at + 2], pixels.bgrx[at + 1], pixels.bgrx[at]};
}

inline Rgb colour_at(const DisplayPixels& pixels, int x, int y) {
  return colour_at(PixelsView{pixels.width, pixels.height, pixels.bgrx}, x, y);
}

inline Rgb colour_at(const decode::Picture& picture, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
  // Decoded pixels keep R, G, B, A order, so nothing is swapped here, and alpha is dropped.
  return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
}

}  // namespace cp::testing
