#include "core/export/nearest_colour.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace cp::exporting {

NearestColour::NearestColour(const Palette& palette) : cache_(kCacheSize) {
  if (palette.empty()) throw std::invalid_argument("an empty palette has no nearest colour");
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const Rgb c = palette[i];
    entries_.push_back(
        {red(c) + green(c) + blue(c), red(c), green(c), blue(c), static_cast<int>(i)});
  }
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.brightness < b.brightness; });
  std::size_t entry = 0;
  for (std::size_t brightness = 0; brightness < first_at_.size(); ++brightness) {
    while (entry < entries_.size() && entries_[entry].brightness < static_cast<int>(brightness))
      ++entry;
    first_at_[brightness] = static_cast<std::uint16_t>(entry);
  }
}

NearestColour::Match NearestColour::find(Rgb colour) {
  Cached& cached = cache_[(colour * 0x9E3779B1u) >> 18];
  if (cached.colour != colour) cached = {colour, search(colour)};
  return cached.match;
}

NearestColour::Match NearestColour::search(Rgb colour) const {
  const int r = red(colour), g = green(colour), b = blue(colour);
  const int brightness = r + g + b;
  Match best{0, std::numeric_limits<int>::max()};
  const auto consider = [&](const Entry& e) {
    const int d = (e.r - r) * (e.r - r) + (e.g - g) * (e.g - g) + (e.b - b) * (e.b - b);
    if (d < best.distance2 || (d == best.distance2 && e.index < best.index)) best = {e.index, d};
  };
  const auto too_far = [&](int gap) {
    return std::int64_t{gap} * gap > 3 * std::int64_t{best.distance2};
  };
  // Outwards in both directions; a side stops where its brightness gap alone is too far.
  const auto count = static_cast<int>(entries_.size());
  int up = first_at_[static_cast<std::size_t>(brightness)];
  int down = up - 1;
  for (bool up_open = up < count, down_open = down >= 0; up_open || down_open;) {
    if (up_open) {
      const int gap = entries_[up].brightness - brightness;
      if (too_far(gap)) {
        up_open = false;
      } else {
        consider(entries_[up]);
        up_open = ++up < count;
      }
    }
    if (down_open) {
      const int gap = brightness - entries_[down].brightness;
      if (too_far(gap)) {
        down_open = false;
      } else {
        consider(entries_[down]);
        down_open = --down >= 0;
      }
    }
  }
  return best;
}

}  // namespace cp::exporting
