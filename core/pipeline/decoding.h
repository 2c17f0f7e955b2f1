#pragma once

#include <functional>

#include "core/decode/decode.h"
#include "core/picture/shared_picture.h"

namespace cp {

// What decodes the pipeline's pictures, as SharedPicture::decode does: nothing decodes them on
// the calling thread; a front end may have them decoded elsewhere (the page, whose one thread
// runs the pipeline's turns, in a Web Worker of its own). It gives the same picture, decoded,
// and never throws.
using Decoding = std::function<SharedPicture(const SharedPicture& picture, bool animate,
                                             decode::ShownWithin shown)>;

// The picture decoded by `decoding`, or on the calling thread when there is none; a picture
// that is decoded already is not decoded again.
SharedPicture decode_with(const Decoding& decoding, const SharedPicture& picture, bool animate,
                          decode::ShownWithin shown);

}  // namespace cp
