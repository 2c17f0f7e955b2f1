#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/model/loaded_picture.h"

namespace cp {

// What the page's decoding worker made of a file it read for a slot: the picture, which it keeps
// under a number of its own; why it cannot be used; or the file's bytes, for a picture that the
// page decodes where it shows it (an animation).
struct LoadedBlock {
  int held = 0;  // the worker's number of the picture it keeps; 0: none
  LoadedPicture::Refusal refusal = LoadedPicture::Refusal::None;
  std::string reason;
  std::vector<std::uint8_t> bytes;  // the file, when the page decodes it
};

std::vector<std::uint8_t> block_of(const LoadedBlock& loaded);
// Nothing when the block is not one.
std::optional<LoadedBlock> loaded_of_block(std::span<const std::uint8_t> block);

}  // namespace cp
