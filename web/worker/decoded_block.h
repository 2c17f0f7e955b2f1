#pragma once

#include <cstdint>
#include <vector>

#include "core/decode/decode.h"

namespace cp {

// A still picture's decoding (or why there is none) as one block of bytes, for the page's
// decoding worker to hand back to the page's module: nine 32-bit fields (the error plus one, or
// 0; the format; width; height; alpha; own width; own height; reducible; reduction), then the
// RGBA rows.
std::vector<std::uint8_t> decoded_block(const decode::Result& result);

// The decoding a block holds; a block that is not one gives Error::Corrupt.
decode::Result result_of_block(const std::uint8_t* block, std::size_t size);

}  // namespace cp
