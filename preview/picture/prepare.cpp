/*
 * Places the picture in the box by the mode, then scales its pixels to the placed size times the
 * device pixel ratio, blending over the background first only when the picture has alpha.
 */
#include "preview/picture/prepare.h"

#include <cmath>

#include "preview/decode/decode.h"
#include "preview/picture/scaling.h"

namespace cp {

Prepared prepare_picture(const decode::Picture& picture, DisplayMode mode, int box_width,
                         int box_height, std::uint32_t background_rgb, double ratio,
                         Scaling scaling) {
  Prepared prepared{place_picture(mode, box_width, box_height, picture.width, picture.height), {}};
  // For example, a placed width of 101 units at a ratio of 1.5 gives 151.5, which rounds to 152
  // device pixels.
  const int width = static_cast<int>(std::lround(prepared.placed.width * ratio));
  const int height = static_cast<int>(std::lround(prepared.placed.height * ratio));
  // Nothing is drawn for a zero-sized placement or a picture without pixels, but the placement is
  // still returned.
  if (width <= 0 || height <= 0 || picture.rgba.empty()) return prepared;
  if (!picture.has_alpha) {
    prepared.pixels = scale_to(picture, width, height, scaling);
  } else {
    prepared.pixels =
        scale_to(decode::over_background(picture, background_rgb), width, height, scaling);
  }
  return prepared;
}

}  // namespace cp
