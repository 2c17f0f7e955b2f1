#pragma once

// Each format's decoder, with the same shape: the bytes of a whole file in, a decoded picture
// or an error out. decode() in decode.cpp recognises the format and calls one of these; the
// fuzz targets call them directly.

#include "decode.h"

namespace cp::decode {

Result decode_bmp(Bytes bytes);
Result decode_jpeg(Bytes bytes);
Result decode_png(Bytes bytes);
Result decode_icon(Bytes bytes);  // ICO and CUR alike
Result decode_gif(Bytes bytes, bool animate);
Result decode_pcx(Bytes bytes);

}  // namespace cp::decode
