#include "core/export/quantiser.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/export/nearest_colour.h"
#include "core/export/wu_cuts.h"

namespace cp::exporting {

namespace {

// One k-means step: each colour goes to its nearest palette colour, and each palette colour
// moves to the mean of its colours. False when nothing moved.
bool refine(const std::vector<ColourHistogram::Entry>& colours, Palette& palette) {
  struct Sum {
    double w = 0, r = 0, g = 0, b = 0;
  };
  std::vector<Sum> sums(palette.size());
  NearestColour nearest(palette);
  for (const auto& [colour, count] : colours) {
    Sum& sum = sums[static_cast<std::size_t>(nearest.find(colour).index)];
    sum.w += count;
    sum.r += static_cast<double>(count) * red(colour);
    sum.g += static_cast<double>(count) * green(colour);
    sum.b += static_cast<double>(count) * blue(colour);
  }
  bool moved = false;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const Sum& s = sums[i];
    if (s.w <= 0) continue;
    const auto mean = [&](double sum) { return static_cast<int>(std::lround(sum / s.w)); };
    const Rgb centre = rgb(mean(s.r), mean(s.g), mean(s.b));
    moved = moved || centre != palette[i];
    palette[i] = centre;
  }
  return moved;
}

}  // namespace

Palette quantise(const ColourHistogram& histogram, int max_colours, int refinements) {
  if (max_colours < 1 || max_colours > kGifColours)
    throw std::invalid_argument("a palette holds 1 to 256 colours");
  const auto colours = histogram.entries();
  if (colours.size() <= static_cast<std::size_t>(max_colours)) {
    Palette exact;
    for (const auto& entry : colours) exact.push_back(entry.colour);
    std::sort(exact.begin(), exact.end());
    return exact;
  }
  Palette palette = WuCuts(histogram).palette(max_colours);
  for (int step = 0; step < refinements && refine(colours, palette); ++step) {
  }
  // Two means may have met; a palette lists each colour once.
  std::sort(palette.begin(), palette.end());
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  return palette;
}

}  // namespace cp::exporting
