#pragma once

#include <cstdint>
#include <functional>

#include "core/decode/picture.h"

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

// Row y (0 <= y < the source height) of a source that is made row by row, such as a part of a
// picture or a picture blended over a colour as it is read: `source_width` RGBA pixels, valid
// until the next call. Rows are asked for in ascending order, the same row possibly twice.
using RowReader = std::function<const std::uint8_t*(int y)>;

// Scales such a source without ever holding more of it than one row.
decode::Picture scale_rows(const RowReader& rows, int source_width, int source_height, int width,
                           int height, Scaling scaling);

}  // namespace cp
