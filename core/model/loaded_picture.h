#pragma once

#include <string>

#include "core/picture/shared_picture.h"

namespace cp {

// A picture read and decoded for a slot, or why it cannot be used.
struct LoadedPicture {
  enum class Refusal { None, Unreadable, Unusable };

  SharedPicture picture;  // decoded, when there is no refusal
  Refusal refusal = Refusal::None;
  std::string reason;
};

}  // namespace cp
