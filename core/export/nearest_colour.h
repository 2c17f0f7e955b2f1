#pragma once

// The nearest palette colour of any colour, found fast: the palette sorted by brightness
// (r + g + b), searched outwards from the query's brightness until no closer colour can be
// left (a colour whose brightness differs by d lies at least d / sqrt(3) away), behind a cache
// of recent answers.

#include <array>
#include <cstdint>
#include <vector>

#include "core/export/colour.h"

namespace cp::exporting {

class NearestColour {
 public:
  // The palette must hold a colour; the index found is a position in it.
  explicit NearestColour(const Palette& palette);

  struct Match {
    int index = 0;
    int distance2 = 0;  // squared RGB distance
  };

  Match find(Rgb colour);

 private:
  struct Entry {
    int brightness;
    int r, g, b;
    int index;
  };
  struct Cached {
    Rgb colour = 0xFFFFFFFF;  // none yet
    Match match;
  };
  static constexpr std::size_t kCacheSize = 1 << 14;

  Match search(Rgb colour) const;

  std::vector<Entry> entries_;                 // by brightness
  std::array<std::uint16_t, 766> first_at_{};  // the first entry of at least that brightness
  std::vector<Cached> cache_;
};

}  // namespace cp::exporting
