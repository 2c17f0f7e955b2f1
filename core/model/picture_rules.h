#pragma once

#include "core/model/platform.h"

namespace cp {

// How a picture file is read, however it was chosen: only a file whose first bytes are a
// picture's is read whole, and only up to the size of the largest picture the decoders take.
ReadRules picture_file_rules();

}  // namespace cp
