#include "core/export/nearest_colour.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace cp::exporting {

NearestColour::NearestColour(const Palette& palette)
    : palette_(palette), cells_(kCellsPerSide * kCellsPerSide * kCellsPerSide), cache_(kCacheSize) {
  if (palette.empty()) throw std::invalid_argument("an empty palette has no nearest colour");
  if (palette.size() > kGifColours) throw std::invalid_argument("a palette of over 256 colours");
  for (const Rgb c : palette) {
    reds_.push_back(red(c));
    greens_.push_back(green(c));
    blues_.push_back(blue(c));
  }
  nearest_.resize(palette.size());
  farthest_.resize(palette.size());
}

NearestColour::Match NearestColour::find(Rgb colour) {
  Cached& cached = cache_[(colour * 0x9E3779B1u) >> 18];
  if (cached.colour != colour) cached = {colour, search(colour)};
  return cached.match;
}

const NearestColour::Cell& NearestColour::cell_of(Rgb colour) {
  const int cr = red(colour) >> kCellBits, cg = green(colour) >> kCellBits,
            cb = blue(colour) >> kCellBits;
  Cell& cell = cells_[static_cast<std::size_t>((cr * kCellsPerSide + cg) * kCellsPerSide + cb)];
  if (cell.count > 0) return cell;
  constexpr int kSize = 1 << kCellBits;
  // In half steps, per channel, from the cell's centre c (which may lie between two values):
  // the cell's nearest point lies max(|v - c| - half its width, 0) from v, its farthest
  // |v - c| + half its width.
  const int centre[3] = {cr * kSize * 2 + kSize - 1, cg * kSize * 2 + kSize - 1,
                         cb * kSize * 2 + kSize - 1};
  const std::size_t n = palette_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int dr = std::abs(reds_[i] * 2 - centre[0]);
    const int dg = std::abs(greens_[i] * 2 - centre[1]);
    const int db = std::abs(blues_[i] * 2 - centre[2]);
    const int nr = std::max(dr - kSize + 1, 0), ng = std::max(dg - kSize + 1, 0),
              nb = std::max(db - kSize + 1, 0);
    const int fr = dr + kSize - 1, fg = dg + kSize - 1, fb = db + kSize - 1;
    nearest_[i] = nr * nr + ng * ng + nb * nb;
    farthest_[i] = fr * fr + fg * fg + fb * fb;
  }
  // No point of the cell is farther than `bound` from its best colour, so a colour whose
  // nearest point is farther than that is never the nearest.
  const int bound = *std::min_element(farthest_.begin(), farthest_.end());
  cell.first = static_cast<std::uint32_t>(candidates_.size());
  for (std::size_t i = 0; i < n; ++i)
    if (nearest_[i] <= bound) candidates_.push_back(static_cast<std::uint8_t>(i));
  cell.count = static_cast<std::uint32_t>(candidates_.size()) - cell.first;
  return cell;
}

NearestColour::Match NearestColour::search(Rgb colour) {
  const Cell& cell = cell_of(colour);
  Match best{0, std::numeric_limits<int>::max()};
  for (std::uint32_t i = cell.first; i < cell.first + cell.count; ++i) {
    const int index = candidates_[i];
    const int d = distance2(colour, palette_[static_cast<std::size_t>(index)]);
    if (d < best.distance2) best = {index, d};
  }
  return best;
}

}  // namespace cp::exporting
