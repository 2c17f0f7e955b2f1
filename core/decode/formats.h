#pragma once

// Each format's decoder, with the same shape: the bytes of a whole file in, a decoded picture
// or an error out. decode() in decode.cpp recognises the format and calls one of these; the
// fuzz targets call them directly.

#include "decode.h"

namespace cp::decode {

Result decode_bmp(Bytes bytes);
// Decoded smaller where the picture is shown much smaller (rows shrunk as they are read); so
// are decode_png_within and decode_pcx_within.
Result decode_bmp_within(Bytes bytes, ShownWithin shown);
Result decode_jpeg(Bytes bytes);
// Decoded smaller where the picture is shown much smaller (DCT scaling).
Result decode_jpeg_within(Bytes bytes, ShownWithin shown);
// The DCT scaling, 1/8, 1/4, 1/2 or none (1), of a width x height JPEG shown within `shown`:
// the largest within most_reduction (reduction.h).
int jpeg_scale_denominator(int width, int height, ShownWithin shown);
Result decode_png(Bytes bytes);
Result decode_png_within(Bytes bytes, ShownWithin shown);
Result decode_icon(Bytes bytes);  // ICO and CUR alike
Result decode_gif(Bytes bytes, bool animate);
// A still picture (one image, or animation not wanted) shrunk for a smaller display as its
// screen's rows are made.
Result decode_gif_within(Bytes bytes, bool animate, ShownWithin shown);
Result decode_pcx(Bytes bytes);
Result decode_pcx_within(Bytes bytes, ShownWithin shown);

}  // namespace cp::decode
