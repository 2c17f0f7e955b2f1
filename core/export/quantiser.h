#pragma once

// Fits a palette to a histogram of colours: Wu's variance-minimising box cuts (X. Wu,
// "Efficient Statistical Computations for Optimal Color Quantization", Graphics Gems II) on a
// 32-level grid, then k-means steps on the exact colours, which undo the grid's coarseness.

#include "core/export/colour.h"
#include "core/export/colour_histogram.h"

namespace cp::exporting {

inline constexpr int kRefinements = 3;  // k-means steps after the cuts

struct FittedPalette {
  Palette palette;
  // The summed squared error of the histogram's colours from the mean of their box: close to
  // what the palette leaves, which its nearest colours and refinement only lower.
  double squared_error = 0;
};

// The box cuts alone: at most max_colours colours (1 to 256). A histogram of that many
// distinct colours or fewer gets exactly its colours, so a picture that fits a palette loses
// nothing; an empty one gets an empty palette.
FittedPalette fit_palette(const ColourHistogram& histogram, int max_colours);

// k-means steps: each colour of the histogram goes to its nearest palette colour, and each
// palette colour moves to the mean of its colours; stops early when nothing moves.
void refine_palette(const ColourHistogram& histogram, Palette& palette, int steps = kRefinements);

// Both, and each colour listed once.
Palette quantise(const ColourHistogram& histogram, int max_colours, int refinements = kRefinements);

}  // namespace cp::exporting
