/*
 * Applies Floyd-Steinberg with two rolling error rows: this_row holds the error carried to the
 * pixels being mapped, next_row collects error for the row below, and the two swap after each row.
 * Errors are kept as integer sums of error times weight, divided by 16 only when read.
 */
#include "core/export/error_diffusion.h"

#include <algorithm>

namespace cp::exporting {

namespace {

int clamp_channel(int value) { return std::clamp(value, 0, 255); }

}  // namespace

void ErrorDiffusion::map(std::span<const Rgb> colours, std::span<const std::uint8_t> draw,
                         int width, int height, const Palette& palette, NearestColour& nearest,
                         bool dither, std::span<std::uint8_t> indices) {
  // Each row has a margin pixel at each end, so x maps to slot x + 1; for width 10 a row is 36
  // ints.
  const auto row_size = static_cast<std::size_t>(width + 2) * 3;
  errors_.assign(2 * row_size, 0);
  int* this_row = errors_.data();
  int* next_row = errors_.data() + row_size;
  const auto w = static_cast<std::size_t>(width);
  for (int y = 0; y < height; ++y) {
    // Odd rows run right to left, so the error flows in alternating directions.
    const bool leftwards = y % 2 == 1;
    const std::size_t row = static_cast<std::size_t>(y) * w;
    const bool last_row = y + 1 == height;
    // The row below starts from zero for every row; the row being read was filled while the
    // previous row was mapped.
    std::fill(next_row, next_row + row_size, 0);
    for (int i = 0; i < width; ++i) {
      const int x = leftwards ? width - 1 - i : i;
      const std::size_t at = row + static_cast<std::size_t>(x);
      if (!draw[at]) continue;
      const Rgb colour = colours[at];
      const auto exact = nearest.find(colour);
      if (exact.distance2 == 0 || !dither) {
        indices[at] = static_cast<std::uint8_t>(exact.index);
        continue;
      }
      const int* carried = this_row + static_cast<std::size_t>(x + 1) * 3;
      // A carried red sum of 48 adds 48 / 16 = 3 to the red channel; clamping keeps the target a
      // valid colour.
      const int target[3] = {clamp_channel(red(colour) + carried[0] / 16),
                             clamp_channel(green(colour) + carried[1] / 16),
                             clamp_channel(blue(colour) + carried[2] / 16)};
      const int index = nearest.find(rgb(target[0], target[1], target[2])).index;
      indices[at] = static_cast<std::uint8_t>(index);
      const Rgb chosen = palette[static_cast<std::size_t>(index)];
      const int error[3] = {target[0] - red(chosen), target[1] - green(chosen),
                            target[2] - blue(chosen)};
      // 7/16 to the next pixel, 3/16 below behind, 5/16 below, 1/16 below ahead; none to a
      // pixel that is not drawn.
      const int ahead = leftwards ? -1 : 1;
      const auto spread = [&](int* errors, std::size_t neighbour_row, int dx, int weight) {
        const int nx = x + dx;
        if (nx < 0 || nx >= width || !draw[neighbour_row + static_cast<std::size_t>(nx)]) return;
        int* e = errors + static_cast<std::size_t>(nx + 1) * 3;
        for (int c = 0; c < 3; ++c) e[c] += error[c] * weight;
      };
      spread(this_row, row, ahead, 7);
      // The bottom row has no row below it to receive error.
      if (last_row) continue;
      spread(next_row, row + w, -ahead, 3);
      spread(next_row, row + w, 0, 5);
      spread(next_row, row + w, ahead, 1);
    }
    std::swap(this_row, next_row);
  }
}

}  // namespace cp::exporting
