#pragma once

#include <cstdint>
#include <span>

#include "core/picture/placement.h"
#include "core/picture/prepare.h"
#include "core/picture/scaling.h"

namespace cp {

// What preparing a picture for one look at one ratio gives, made before the program ran: the
// build prepares the embedded pictures for the looks their picture boxes are declared in, with
// the program's own decoders and preparation, so that showing them decodes nothing.
struct KnownPreparation {
  DisplayMode mode = DisplayMode::TopLeft;
  int width = 0;  // the box's client area, in units
  int height = 0;
  std::uint32_t background_rgb = 0;  // counts only for a picture with transparency
  Scaling scaling = Scaling::Averaging;
  double ratio = 1;
  bool opaque = false;  // the picture has no transparency
  int own_width = 0;    // the picture's size
  int own_height = 0;
  Placed placed;
  int pixel_width = 0;
  int pixel_height = 0;
  std::span<const std::uint8_t> bgrx;  // pixel_width * pixel_height display pixels

  // Made for that look at that ratio.
  bool fits(const Look& look, double at_ratio) const;

  Prepared prepared() const;
};

}  // namespace cp
