#pragma once

#include "preview/decode/picture.h"

namespace cp {

// Scales a picture to width x height by averaging the source area that each target pixel
// covers (partly covered pixels count by the part covered), as a smooth desktop stretch does.
decode::Picture scale_averaging(const decode::Picture& source, int width, int height);

// Scales by taking the source pixel under each target pixel's centre.
decode::Picture scale_nearest(const decode::Picture& source, int width, int height);

// A smooth desktop stretch averages; a display of 16 bits or less takes the nearest pixels.
enum class Scaling { Averaging, Nearest };

// The picture at width x height; a copy when that is its own size.
decode::Picture scale_to(const decode::Picture& source, int width, int height, Scaling scaling);

}  // namespace cp
