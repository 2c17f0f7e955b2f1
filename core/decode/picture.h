#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace cp::decode {

using Bytes = std::span<const std::uint8_t>;

// Decoders refuse a picture with more pixels than this instead of allocating for it:
// 2^27 pixels (134 megapixels) is 512 MiB as RGBA, far beyond any picture a slot needs.
inline constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 27;

// A decoded picture: top-down rows of R, G, B, A bytes (straight alpha), width * 4 bytes a row.
struct Picture {
  int width = 0;
  int height = 0;
  bool has_alpha = false;  // some pixel is not opaque: it is blended over the background when drawn
  std::vector<std::uint8_t> rgba;
};

}  // namespace cp::decode
