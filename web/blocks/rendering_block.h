#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/pipeline/box_rendering.h"

namespace cp {

// A still picture's rendering for a box (no animation), as the page's decoding worker hands it
// back: its error, the picture's size, whether it is opaque, and the prepared pixels of each
// ratio of the look. The look is the asker's, which it keeps.
std::vector<std::uint8_t> block_of(const BoxRendering& rendering);
// Nothing when the block is not one, or not one for the look.
std::optional<BoxRendering> rendering_of_block(std::span<const std::uint8_t> block,
                                               const Look& look);

}  // namespace cp
