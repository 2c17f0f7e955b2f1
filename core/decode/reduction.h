#pragma once

// How much smaller a picture may be decoded for the size it is shown at, whichever way the
// decoder makes it smaller (JPEG's DCT scaling, rows shrunk as they are read).

#include <cstdint>

#include "decode.h"

namespace cp::decode {

// A picture decoded smaller still holds at least this many times the shown size in each
// direction. Scaling down from there gives nearly the pixels of scaling down from the whole
// picture (within a level on average, where twice the size leaves sharp drawings two levels
// off), for a fraction of the work and memory.
inline constexpr std::int64_t kShownSizeKept = 4;

// The most times smaller, in each direction, that a width x height picture shown within `shown`
// may be decoded: each side divided by it, exactly and not rounded, is at least kShownSizeKept
// times the shown side. At least 1; 1 for no display.
std::int64_t most_reduction(std::int64_t width, std::int64_t height, ShownWithin shown);

}  // namespace cp::decode
