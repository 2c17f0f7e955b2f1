#pragma once

// The PNG decoder's second way of reading a file: libpng's sequential interface, for the
// pictures that its simplified interface reads wrongly (see png_sequential.cpp) and for those
// shrunk row by row as they are read.

#include <string_view>

#include "decode.h"

namespace cp::decode {

// The file as 8-bit straight RGBA, with the colour conversions that libpng's simplified reading
// applies for that output, so that a picture read here looks as if it had been read there. A
// non-interlaced picture is shrunk for `shown` as its rows are read (see PictureRows).
Result read_png_sequentially(Bytes bytes, ShownWithin shown = {});

// Our reason for one of libpng's error texts; both ways of reading report through it.
Error error_of_libpng_message(std::string_view text);

}  // namespace cp::decode
