#pragma once

// Where two frames of an animation differ: whole rows are compared first (memcmp is far faster
// than a loop over pixels), and only rows that differ are searched for their first and last
// changed pixel.

#include <cstdint>

namespace cp::exporting {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
};

// The smallest rectangle holding every pixel whose colour differs between two RGBA pictures of
// width x height (alpha ignored); empty when none does.
Rect changed_rect(const std::uint8_t* a, const std::uint8_t* b, int width, int height);

}  // namespace cp::exporting
