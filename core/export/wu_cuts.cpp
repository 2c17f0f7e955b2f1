/*
 * Quantises a histogram by box cuts on a 33-per-side grid of cumulative moments. The constructor
 * bins each colour's weighted sums into its cell and accumulates them. sums() then gives any box's
 * totals from eight corners, and cut_boxes splits the box of largest variance where the squared
 * error falls most. palette() and errors() each rerun cut_boxes.
 */
#include "core/export/wu_cuts.h"

#include <algorithm>
#include <cmath>

namespace cp::exporting {

namespace {

// Maps channels 0 to 255 onto levels 1 to 32, leaving 0 as the zero border: 200 >> 3 is 25, so
// level 26.
int level(int channel) { return (channel >> 3) + 1; }

}  // namespace

WuCuts::WuCuts(const ColourHistogram& histogram) : moments_(kSide * kSide * kSide) {
  for (const auto& [colour, count] : histogram.entries()) {
    const int r = red(colour), g = green(colour), b = blue(colour);
    Sums& cell = moments_[static_cast<std::size_t>(at(level(r), level(g), level(b)))];
    const double w = count;
    cell.w += w;
    cell.r += w * r;
    cell.g += w * g;
    cell.b += w * b;
    cell.squares += w * (r * r + g * g + b * b);
  }
  accumulate();
}

// Turns the cells into sums over the boxes from the origin to each cell, inclusive.
void WuCuts::accumulate() {
  for (int r = 1; r < kSide; ++r) {
    Sums area[kSide];
    for (int g = 1; g < kSide; ++g) {
      Sums line;
      for (int b = 1; b < kSide; ++b) {
        Sums& cell = moments_[static_cast<std::size_t>(at(r, g, b))];
        // The raw cell goes into the running sums before it is overwritten. Because r runs upward,
        // slice r - 1 is already cumulative, and index 0 stays zero.
        line.add(cell);
        area[b].add(line);
        cell = moments_[static_cast<std::size_t>(at(r - 1, g, b))];
        cell.add(area[b]);
      }
    }
  }
}

WuCuts::Sums WuCuts::sums(const Box& x) const {
  const auto m = [&](int r, int g, int b) -> const Sums& {
    return moments_[static_cast<std::size_t>(at(r, g, b))];
  };
  Sums s = m(x.r1, x.g1, x.b1);
  // Inclusion and exclusion over the eight corners give the sums of cells with r0 < r <= r1, and
  // likewise for g and b.
  s.add(m(x.r1, x.g1, x.b0), -1).add(m(x.r1, x.g0, x.b1), -1).add(m(x.r1, x.g0, x.b0));
  s.add(m(x.r0, x.g1, x.b1), -1).add(m(x.r0, x.g1, x.b0)).add(m(x.r0, x.g0, x.b1));
  s.add(m(x.r0, x.g0, x.b0), -1);
  return s;
}

WuCuts::Sums WuCuts::sums_below(const Box& box, Axis axis, int position) const {
  Box below = box;
  (axis == kRed ? below.r1 : axis == kGreen ? below.g1 : below.b1) = position;
  return sums(below);
}

double WuCuts::variance(const Box& box) const {
  const Sums s = sums(box);
  // The weighted squares minus |sum|^2 / w give the summed squared distance from the box's mean.
  return s.w > 0 ? s.squares - s.merit() : 0;
}

std::pair<int, double> WuCuts::best_cut(const Box& box, Axis axis, const Sums& whole) const {
  // Cuts start one past the exclusive lower bound and stop before the upper bound, so each half
  // keeps at least one level.
  const int from = (axis == kRed ? box.r0 : axis == kGreen ? box.g0 : box.b0) + 1;
  const int to = axis == kRed ? box.r1 : axis == kGreen ? box.g1 : box.b1;
  std::pair<int, double> best{-1, 0.0};
  for (int position = from; position < to; ++position) {
    const Sums below = sums_below(box, axis, position);
    Sums above = whole;
    above.add(below, -1);
    if (below.w <= 0 || above.w <= 0) continue;
    const double merit = below.merit() + above.merit();
    // The box's squares are fixed, so the largest merit sum means the least squared error. A cut
    // must beat merit 0, so best stays -1 when no cut leaves weight on both sides.
    if (merit > best.second) best = {position, merit};
  }
  return best;
}

bool WuCuts::cut(Box& box, Box& upper) const {
  const Sums whole = sums(box);
  Axis axis = kRed;
  std::pair<int, double> best{-1, 0.0};
  for (Axis candidate : {kRed, kGreen, kBlue}) {
    const auto found = best_cut(box, candidate, whole);
    // Strict comparison: on equal merit the earlier axis wins, red before green before blue.
    if (found.first >= 0 && found.second > best.second) {
      best = found;
      axis = candidate;
    }
  }
  if (best.first < 0) return false;
  upper = box;
  // The exclusive lower bound of upper equals the new upper bound of box, so the two boxes share
  // no cell.
  if (axis == kRed) box.r1 = upper.r0 = best.first;
  if (axis == kGreen) box.g1 = upper.g0 = best.first;
  if (axis == kBlue) box.b1 = upper.b0 = best.first;
  return true;
}

std::vector<WuCuts::Box> WuCuts::cut_boxes(int max_colours, std::vector<double>* errors) const {
  std::vector<Box> boxes(1, Box{0, kSide - 1, 0, kSide - 1, 0, kSide - 1});
  std::vector<double> variances(1, variance(boxes[0]));
  std::vector<double> priorities = variances;  // 0 for a box that cannot be cut
  double total = variances[0];
  if (errors) errors->assign(1, total);
  while (static_cast<int>(boxes.size()) < max_colours) {
    const auto widest = std::max_element(priorities.begin(), priorities.end());
    if (*widest <= 0) break;
    const auto index = static_cast<std::size_t>(widest - priorities.begin());
    Box upper;
    if (!cut(boxes[index], upper)) {
      priorities[index] = 0;  // one cell of the grid: nothing to split
      continue;
    }
    boxes.push_back(upper);
    total -= variances[index];
    variances[index] = priorities[index] = variance(boxes[index]);
    variances.push_back(variance(upper));
    priorities.push_back(variances.back());
    total += variances[index] + variances.back();
    // Clamped at 0, because floating-point subtraction of the variances can leave a slightly
    // negative total.
    if (errors) errors->push_back(std::max(total, 0.0));
  }
  return boxes;
}

std::vector<double> WuCuts::errors(int max_colours) const {
  std::vector<double> errors;
  cut_boxes(max_colours, &errors);
  return errors;
}

Palette WuCuts::palette(int colours) const {
  Palette palette;
  for (const Box& box : cut_boxes(colours, nullptr)) {
    const Sums s = sums(box);
    // Boxes without weight are skipped, so the palette can be shorter than the list of boxes.
    if (s.w <= 0) continue;
    const auto mean = [&](double sum) { return static_cast<int>(std::lround(sum / s.w)); };
    palette.push_back(rgb(mean(s.r), mean(s.g), mean(s.b)));
  }
  return palette;
}

}  // namespace cp::exporting
