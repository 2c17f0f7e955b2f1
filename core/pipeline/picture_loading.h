#pragma once

#include <functional>

#include "core/model/loaded_picture.h"
#include "core/model/platform.h"
#include "core/model/value.h"
#include "core/pipeline/step.h"

namespace cp {

// The one road of a picture from outside into the program, taken on the decode queue's
// worker: a file is read only when its first bytes are a picture's and it is not larger than a
// picture can be, picture data is taken as it comes and pixels are encoded as PNG (a slot keeps
// a picture's bytes); then the picture is decoded once, for what the source is shown within,
// which both tells that it is a picture and gives what the box it goes to shows. Running short
// of memory is a refusal like any other. `entering` hears each slow step before it is taken.
// Never throws.
LoadedPicture read_and_decode_picture(Platform& platform, const PictureSource& source,
                                      const StepWatch& entering = {}) noexcept;

// The second half of that road, for whoever has read the file its own way (the page's decoding
// worker): a file that could not be read is refused with its reason, bytes that give no picture
// with the decoder's.
LoadedPicture decode_picture_file(FileContent file, decode::ShownWithin shown,
                                  const StepWatch& entering = {}) noexcept;

// What a picture box shows a picture within at a device pixel ratio of 1, as an export and most
// screens draw it: what a picture for it is decoded for. The box's properties, as `read` gives
// them, say it: its client area (its size less the frame of its border style, as the box's look
// takes it) in its display mode. The box decodes again from the bytes where it needs more pixels
// (a larger scale).
using PropertyReader = std::function<Value(int property)>;
decode::ShownWithin shown_in_box(const PropertyReader& read);

}  // namespace cp
