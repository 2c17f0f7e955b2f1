/*
 * Finds how far a picture may be shrunk while each side keeps kShownSizeKept times the shown side.
 */
#include "reduction.h"

#include <algorithm>

namespace cp::decode {

std::int64_t most_reduction(std::int64_t width, std::int64_t height, ShownWithin shown) {
  if (shown.width <= 0 || shown.height <= 0) return 1;
  // A side of 4000 shown at 250 gives 4000 / (4 * 250) = 4; integer division rounds down, so no
  // kept side falls below the bound.
  const std::int64_t across = width / (kShownSizeKept * shown.width);
  const std::int64_t down = height / (kShownSizeKept * shown.height);
  return std::max<std::int64_t>(std::min(across, down), 1);
}

}  // namespace cp::decode
