#pragma once

#include "core/model/loaded_picture.h"
#include "core/model/platform.h"
#include "core/pipeline/decode_queue.h"

namespace cp {

// The one road of a picture from outside into the program, taken on the decode queue's
// worker: a file is read only when its first bytes are a picture's and it is not larger than a
// picture can be, picture data is taken as it comes and pixels are encoded as PNG (a slot keeps
// a picture's bytes); then the picture is decoded once. Running short of memory is a refusal
// like any other. Never throws.
LoadedPicture read_and_decode_picture(Platform& platform, const PictureSource& source,
                                      const DecodeQueue& pipeline) noexcept;

}  // namespace cp
