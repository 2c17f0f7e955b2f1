#pragma once

#include <cstdint>

#include "preview/decode/picture.h"
#include "preview/picture/placement.h"
#include "preview/picture/scaling.h"

namespace cp {

// How a box of the size shows a picture: where, and the pixels it draws there.
struct Prepared {
  Placed placed;           // in the box's units
  decode::Picture pixels;  // opaque, `ratio` device pixels a unit; empty when nothing is drawn
};

// Places the picture by the mode, blends it over the background (0xRRGGBB) and scales it to
// the device's pixels: a box drawn at a device pixel ratio of 2 gets a picture of twice the
// pixels, not one scaled to the units and enlarged.
Prepared prepare_picture(const decode::Picture& picture, DisplayMode mode, int box_width,
                         int box_height, std::uint32_t background_rgb, double ratio,
                         Scaling scaling);

}  // namespace cp
