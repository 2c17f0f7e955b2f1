#pragma once

// Fits a palette to a histogram of colours: Wu's variance-minimising box cuts (X. Wu,
// "Efficient Statistical Computations for Optimal Color Quantization", Graphics Gems II) on a
// 32-level grid, then k-means steps on the exact colours, which undo the grid's coarseness.
// The cuts tell how the error falls with each colour added, so the size of a palette can be
// chosen before it is fitted.

#include <vector>

#include "core/export/colour.h"
#include "core/export/colour_histogram.h"
#include "core/export/wu_cuts.h"

namespace cp::exporting {

inline constexpr int kRefinements = 3;  // k-means steps after the cuts

class PaletteFitter {
 public:
  // The histogram must outlive the fitter; max_colours is 1 to 256.
  PaletteFitter(const ColourHistogram& histogram, int max_colours);

  // errors()[k - 1]: the summed squared error of the colours from the mean of their box with
  // k colours, close to what a palette of k colours leaves (its nearest colours and k-means
  // steps only lower it); 0 once the histogram's colours all fit.
  const std::vector<double>& errors() const { return errors_; }

  // At most `colours` colours, each listed once: exactly the histogram's colours when they
  // fit, so a picture that fits a palette loses nothing; an empty histogram gets none.
  Palette palette(int colours, int refinements = kRefinements) const;

 private:
  const ColourHistogram& histogram_;
  WuCuts cuts_;
  std::vector<double> errors_;
};

// A palette of at most max_colours colours for the histogram.
Palette quantise(const ColourHistogram& histogram, int max_colours, int refinements = kRefinements);

}  // namespace cp::exporting
