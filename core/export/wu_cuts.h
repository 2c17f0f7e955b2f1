#pragma once

// Wu's colour quantiser: the colour cube on a 32-level grid, split again and again where the
// split lowers the summed squared error the most, always cutting the box of largest variance.
// The cumulative moments make each box's sums a matter of eight lookups.

#include <vector>

#include "core/export/colour.h"
#include "core/export/colour_histogram.h"

namespace cp::exporting {

class WuCuts {
 public:
  explicit WuCuts(const ColourHistogram& histogram);

  // The summed squared error of the colours from the mean of their box, for each number of
  // boxes: errors[k - 1] with k boxes, up to max_colours or as far as boxes can be cut.
  std::vector<double> errors(int max_colours) const;

  // The mean colours of up to `colours` boxes (fewer when no box can be cut further).
  Palette palette(int colours) const;

 private:
  static constexpr int kSide = 33;  // 32 levels and a border of zeros below them

  struct Box {
    int r0 = 0, r1 = 0, g0 = 0, g1 = 0, b0 = 0, b1 = 0;  // lower bounds exclusive
  };
  struct Sums {
    double w = 0, r = 0, g = 0, b = 0, squares = 0;

    Sums& add(const Sums& o, double sign = 1) {
      w += sign * o.w;
      r += sign * o.r;
      g += sign * o.g;
      b += sign * o.b;
      squares += sign * o.squares;
      return *this;
    }
    // How much splitting off this part lowers the squared error, up to a constant.
    double merit() const { return w > 0 ? (r * r + g * g + b * b) / w : 0; }
  };
  enum Axis { kRed, kGreen, kBlue };

  static int at(int r, int g, int b) { return (r * kSide + g) * kSide + b; }
  void accumulate();
  Sums sums(const Box& box) const;
  // The sums of the box's part below `position` on the axis.
  Sums sums_below(const Box& box, Axis axis, int position) const;
  double variance(const Box& box) const;
  // The best cut of box along axis: its position (-1: none) and the merit it reaches.
  std::pair<int, double> best_cut(const Box& box, Axis axis, const Sums& whole) const;
  bool cut(Box& box, Box& upper) const;
  // Cuts the box of largest variance again and again; errors, when given, as errors() says.
  std::vector<Box> cut_boxes(int max_colours, std::vector<double>* errors) const;

  std::vector<Sums> moments_;
};

}  // namespace cp::exporting
