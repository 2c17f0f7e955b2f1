#include "core/export/palette_fitter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/export/nearest_colour.h"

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
    const auto w = static_cast<double>(count);
    sum.w += w;
    sum.r += w * red(colour);
    sum.g += w * green(colour);
    sum.b += w * blue(colour);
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

void check_size(int colours) {
  if (colours < 1 || colours > kGifColours)
    throw std::invalid_argument("a palette holds 1 to 256 colours");
}

}  // namespace

PaletteFitter::PaletteFitter(const ColourHistogram& histogram, int max_colours)
    : histogram_(histogram), cuts_(histogram) {
  check_size(max_colours);
  const auto distinct = static_cast<int>(histogram.size());
  errors_ = cuts_.errors(std::min(max_colours, std::max(distinct - 1, 1)));
  // Boxes that cannot be cut further (colours within one cell of the grid) leave their error.
  errors_.resize(static_cast<std::size_t>(std::min(max_colours, std::max(distinct - 1, 1))),
                 errors_.back());
  if (distinct <= max_colours) errors_.resize(static_cast<std::size_t>(max_colours), 0.0);
}

Palette PaletteFitter::palette(int colours, int refinements) const {
  check_size(colours);
  const auto entries = histogram_.entries();
  Palette palette;
  if (entries.size() <= static_cast<std::size_t>(colours)) {
    for (const auto& entry : entries) palette.push_back(entry.colour);
    std::sort(palette.begin(), palette.end());
    return palette;
  }
  palette = cuts_.palette(colours);
  for (int step = 0; step < refinements && refine(entries, palette); ++step) {
  }
  // Two means may have met.
  std::sort(palette.begin(), palette.end());
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  return palette;
}

Palette quantise(const ColourHistogram& histogram, int max_colours, int refinements) {
  return PaletteFitter(histogram, max_colours).palette(max_colours, refinements);
}

}  // namespace cp::exporting
