#pragma once

// Maps a rectangle's pixels to palette indices with Floyd-Steinberg error diffusion, row by
// row in serpentine order. Only the pixels that are drawn take part: the error of a drawn pixel
// goes to its drawn neighbours alone, so what stays on screen is never dithered again and
// never feeds its error into what changes. A pixel whose colour the palette holds exactly
// takes that colour and passes nothing on, so flat areas stay clean and a picture of few
// colours comes out exact.

#include <cstdint>
#include <span>
#include <vector>

#include "core/export/colour.h"
#include "core/export/nearest_colour.h"

namespace cp::exporting {

class ErrorDiffusion {
 public:
  // colours and draw hold width * height pixels, top-down; indices receives the index of each
  // drawn pixel into palette (which nearest searches) and keeps its value elsewhere. Without
  // dither each colour takes its nearest.
  void map(std::span<const Rgb> colours, std::span<const std::uint8_t> draw, int width, int height,
           const Palette& palette, NearestColour& nearest, bool dither,
           std::span<std::uint8_t> indices);

 private:
  std::vector<int> errors_;  // two rows of R, G, B errors in sixteenths, with a pixel of margin
};

}  // namespace cp::exporting
