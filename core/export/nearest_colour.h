#pragma once

// The nearest palette colour of any colour, found fast: the colour cube is cut into 16 x 16 x 16
// cells, and the first query in a cell lists the palette colours that can be nearest to any
// point of it (those no farther from the cell than the farthest point of the cell is from the
// best colour for it); later queries there compare only those, behind a cache of answers.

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
  static constexpr int kCellBits = 4;
  static constexpr int kCellsPerSide = 256 >> kCellBits;
  static constexpr std::size_t kCacheSize = 1 << 14;

  struct Cell {
    std::uint32_t first = 0;  // in candidates_
    std::uint32_t count = 0;  // 0: not listed yet
  };
  struct Cached {
    Rgb colour = 0xFFFFFFFF;  // none yet
    Match match;
  };

  Match search(Rgb colour);
  const Cell& cell_of(Rgb colour);

  Palette palette_;
  std::vector<int> reds_, greens_, blues_;  // the palette by channel, for loops that vectorise
  std::vector<int> nearest_, farthest_;     // per palette colour, while a cell is listed
  std::vector<Cell> cells_;
  std::vector<std::uint8_t> candidates_;
  std::vector<Cached> cache_;
};

}  // namespace cp::exporting
