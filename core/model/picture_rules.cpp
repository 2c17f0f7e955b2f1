/*
 * Builds the picture-file read rules, refusing by why_not_a_picture on the first bytes.
 */
#include "core/model/picture_rules.h"

#include "core/picture/picture_file.h"

namespace cp {

ReadRules picture_file_rules() {
  return {.max_bytes = kMaxPictureFileBytes,
          .first_bytes = kPictureSignatureBytes,
          .refuse = [](std::span<const std::uint8_t> first) { return why_not_a_picture(first); }};
}

}  // namespace cp
