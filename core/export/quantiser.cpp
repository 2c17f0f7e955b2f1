/*
 * Builds a palette for a colour histogram in two stages. fit_palette either copies the colours
 * when they already fit, or takes the means of Wu box cuts. refine_palette then moves those
 * colours by k-means steps over the exact histogram colours. quantise chains the two, skipping
 * refinement when the fit is exact.
 */
#include "core/export/quantiser.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/export/nearest_colour.h"
#include "core/export/wu_cuts.h"

namespace cp::exporting {

namespace {

// One k-means step; false when nothing moved.
bool refine_once(const std::vector<ColourHistogram::Entry>& colours, Palette& palette) {
  // Count-weighted totals per palette index: w sums the counts, and each channel mean is its total
  // divided by w.
  struct Sum {
    double w = 0, r = 0, g = 0, b = 0;
  };
  std::vector<Sum> sums(palette.size());
  NearestColour nearest(palette);
  for (const auto& [colour, count] : colours) {
    Sum& sum = sums[static_cast<std::size_t>(nearest.find(colour).index)];
    const auto w = static_cast<double>(count);
    sum.w += w;
    sum.r += w * red(colour);
    sum.g += w * green(colour);
    sum.b += w * blue(colour);
  }
  bool moved = false;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const Sum& s = sums[i];
    // A palette colour that no histogram colour is nearest to keeps its place instead of dividing
    // by zero.
    if (s.w <= 0) continue;
    // Rounds to the nearest integer: red 10 with count 1 and red 13 with count 2 give 36 / 3 = 12.
    const auto mean = [&](double sum) { return static_cast<int>(std::lround(sum / s.w)); };
    const Rgb centre = rgb(mean(s.r), mean(s.g), mean(s.b));
    moved = moved || centre != palette[i];
    palette[i] = centre;
  }
  return moved;
}

}  // namespace

FittedPalette fit_palette(const ColourHistogram& histogram, int max_colours) {
  if (max_colours < 1 || max_colours > kGifColours)
    throw std::invalid_argument("a palette holds 1 to 256 colours");
  // An exact copy leaves squared_error at its default of 0, which tells quantise to skip
  // refinement.
  if (histogram.size() <= static_cast<std::size_t>(max_colours)) {
    FittedPalette exact;
    for (const auto& entry : histogram.entries()) exact.palette.push_back(entry.colour);
    std::sort(exact.palette.begin(), exact.palette.end());
    return exact;
  }
  FittedPalette fitted;
  fitted.palette = WuCuts(histogram).palette(max_colours, fitted.squared_error);
  return fitted;
}

void refine_palette(const ColourHistogram& histogram, Palette& palette, int steps) {
  if (palette.empty() || steps <= 0) return;
  const auto colours = histogram.entries();
  // The step bound is tested first, so refine_once never runs past `steps` and stops as soon as
  // nothing moves.
  for (int step = 0; step < steps && refine_once(colours, palette); ++step) {
  }
}

Palette quantise(const ColourHistogram& histogram, int max_colours, int refinements) {
  FittedPalette fitted = fit_palette(histogram, max_colours);
  if (fitted.squared_error == 0) return fitted.palette;
  refine_palette(histogram, fitted.palette, refinements);
  // Two means may have met; a palette lists each colour once.
  std::sort(fitted.palette.begin(), fitted.palette.end());
  fitted.palette.erase(std::unique(fitted.palette.begin(), fitted.palette.end()),
                       fitted.palette.end());
  return fitted.palette;
}

}  // namespace cp::exporting
