#pragma once

#include <optional>
#include <string_view>

#include "preview/decode/decode.h"

namespace cp {

// The change-picture action decodes a chosen file to learn whether it can be shown at all; the
// slot that is then given the same bytes takes that result instead of decoding them again.
// One result is kept at a time, and only the user-interface thread uses it.
void offer_decoded(std::string_view bytes, bool animate, decode::Result result);

// The offered result if it was made from exactly these bytes with this animation setting.
std::optional<decode::Result> claim_decoded(std::string_view bytes, bool animate);

}  // namespace cp
