#pragma once

// Fits a palette to a histogram of colours: Wu's variance-minimising box cuts (X. Wu,
// "Efficient Statistical Computations for Optimal Color Quantization", Graphics Gems II) on a
// 32-level grid, then k-means steps on the exact colours, which undo the grid's coarseness.

#include "core/export/colour.h"
#include "core/export/colour_histogram.h"

namespace cp::exporting {

inline constexpr int kRefinements = 3;  // k-means steps after the cuts

// At most max_colours colours (1 to 256). A histogram of that many distinct colours or fewer
// gets exactly its colours, so a picture that fits a palette loses nothing; an empty one gets
// an empty palette.
Palette quantise(const ColourHistogram& histogram, int max_colours, int refinements = kRefinements);

}  // namespace cp::exporting
