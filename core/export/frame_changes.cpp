/*
 * Finds the changed rectangle row by row: equal rows are skipped with memcmp, and in each other
 * row the first and last pixels of differing colour widen the bounds.
 */
#include "core/export/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace cp::exporting {

namespace {

bool same_colour(const std::uint8_t* a, const std::uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

}  // namespace

Rect changed_rect(const std::uint8_t* a, const std::uint8_t* b, int width, int height) {
  const auto row_bytes = static_cast<std::size_t>(width) * 4;
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row_a = a + static_cast<std::size_t>(y) * row_bytes;
    const std::uint8_t* row_b = b + static_cast<std::size_t>(y) * row_bytes;
    if (std::memcmp(row_a, row_b, row_bytes) == 0) continue;
    int first = 0;
    while (first < width && same_colour(row_a + first * 4, row_b + first * 4)) ++first;
    if (first == width) continue;  // only alpha differs
    int last = width - 1;
    while (same_colour(row_a + last * 4, row_b + last * 4)) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  // bottom stays -1 when no row had a colour change, which gives an empty Rect.
  if (bottom < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace cp::exporting
