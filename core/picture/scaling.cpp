/*
 * Resamples RGBA pixels either by area averaging or by taking the nearest pixel. Both read from a
 * RowReader, so a source can be made row by row; rows_of adapts a whole Picture. scale_rows copies
 * the rows unchanged when the size stays the same. Averaging first works out coverage Taps for
 * each axis, sums whole source rows into one float row, and then sums that row's columns into each
 * target pixel.
 */
#include "core/picture/scaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cp {
namespace {

using decode::Picture;

// One source index and its share of a target index.
struct Tap {
  int source;
  float weight;
};

// For every target index along one axis, the source indices it covers and how much of each,
// with weights summing to 1.
std::vector<std::vector<Tap>> coverage(int source_size, int target_size) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(target_size));
  const double scale = static_cast<double>(source_size) / target_size;
  for (int t = 0; t < target_size; ++t) {
    // For example, 3 sources to 2 targets gives a scale of 1.5: target 0 takes source 0 at 2/3 and
    // source 1 at 1/3, and target 1 takes source 1 at 1/3 and source 2 at 2/3. Enlarging 2 to 4
    // gives each target one source at weight 1.
    const double begin = t * scale, end = (t + 1) * scale;
    auto& list = taps[static_cast<std::size_t>(t)];
    // Starts at the source index under begin and stops before end or past the last source; zero
    // overlaps at a boundary are dropped.
    for (int s = static_cast<int>(begin); s < source_size && s < end; ++s) {
      const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
      if (covered > 0) list.push_back({s, static_cast<float>(covered / scale)});
    }
  }
  return taps;
}

Picture blank(int width, int height) {
  Picture picture;
  // Negative sizes become 0, and the pixels start zero-filled.
  picture.width = std::max(0, width);
  picture.height = std::max(0, height);
  picture.rgba.resize(static_cast<std::size_t>(picture.width) *
                      static_cast<std::size_t>(picture.height) * 4);
  return picture;
}

// Gives the byte offset of pixel (x, y) in RGBA rows `width` pixels wide, computed in size_t so
// large pictures do not overflow int.
std::size_t at(int x, int y, int width) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
          static_cast<std::size_t>(x)) *
         4;
}

// Rows first: each target row is the weighted sum of whole source rows, a contiguous loop over
// bytes that the compiler vectorises, so a large picture costs little more than one read of it;
// the columns of that sum are then averaged.
Picture averaged(const RowReader& rows, int source_width, int source_height, int width,
                 int height) {
  Picture target = blank(width, height);
  if (target.rgba.empty() || source_width <= 0 || source_height <= 0) return target;
  const auto columns = coverage(source_width, target.width);
  const auto row_taps = coverage(source_height, target.height);
  const std::size_t row_values = static_cast<std::size_t>(source_width) * 4;
  std::vector<float> down(row_values);  // one target row, source columns wide
  for (int y = 0; y < target.height; ++y) {
    // The row is cleared for each target row. Taps ascend, so the RowReader sees rows in ascending
    // order, repeating a row that neighbouring targets share.
    std::fill(down.begin(), down.end(), 0.0f);
    for (const Tap& tap : row_taps[static_cast<std::size_t>(y)]) {
      const std::uint8_t* row = rows(tap.source);
      for (std::size_t i = 0; i < row_values; ++i) down[i] += tap.weight * row[i];
    }
    for (int x = 0; x < target.width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (const Tap& tap : columns[static_cast<std::size_t>(x)]) {
        const float* pixel = &down[static_cast<std::size_t>(tap.source) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += tap.weight * pixel[c];
      }
      std::uint8_t* out = &target.rgba[at(x, y, target.width)];
      // Float sums can drift past 0 or 255, so each is rounded and clamped.
      for (int c = 0; c < 4; ++c)
        out[c] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[c]), 0L, 255L));
    }
  }
  return target;
}

Picture nearest(const RowReader& rows, int source_width, int source_height, int width, int height) {
  Picture target = blank(width, height);
  if (target.rgba.empty() || source_width <= 0 || source_height <= 0) return target;
  for (int y = 0; y < target.height; ++y) {
    // Samples at pixel centres: 3 source rows to 2 gives (0.5 * 3 / 2) = 0 and (1.5 * 3 / 2) = 2,
    // and the index always stays below source_height.
    const int sy = static_cast<int>((y + 0.5) * source_height / target.height);
    const std::uint8_t* row = rows(sy);
    for (int x = 0; x < target.width; ++x) {
      const int sx = static_cast<int>((x + 0.5) * source_width / target.width);
      std::copy_n(row + static_cast<std::size_t>(sx) * 4, 4, &target.rgba[at(x, y, target.width)]);
    }
  }
  return target;
}

Picture copied(const RowReader& rows, int width, int height) {
  Picture target = blank(width, height);
  const std::size_t row_bytes = static_cast<std::size_t>(target.width) * 4;
  // Each row the reader gives must hold at least width pixels.
  for (int y = 0; y < target.height; ++y)
    std::copy_n(rows(y), row_bytes, &target.rgba[at(0, y, width)]);
  return target;
}

RowReader rows_of(const Picture& source) {
  // Captures the source by reference, so the reader must not outlive it.
  return [&source](int y) { return &source.rgba[at(0, y, source.width)]; };
}

}  // namespace

Picture scale_rows(const RowReader& rows, int source_width, int source_height, int width,
                   int height, Scaling scaling) {
  // An equal size copies rows and skips the weight arithmetic.
  if (width == source_width && height == source_height) return copied(rows, width, height);
  return scaling == Scaling::Averaging ? averaged(rows, source_width, source_height, width, height)
                                       : nearest(rows, source_width, source_height, width, height);
}

Picture scale_averaging(const Picture& source, int width, int height) {
  // An empty source gives a zero-filled target of the asked size; otherwise has_alpha follows the
  // source.
  if (source.rgba.empty()) return blank(width, height);
  Picture target = averaged(rows_of(source), source.width, source.height, width, height);
  target.has_alpha = source.has_alpha;
  return target;
}

Picture scale_nearest(const Picture& source, int width, int height) {
  if (source.rgba.empty()) return blank(width, height);
  Picture target = nearest(rows_of(source), source.width, source.height, width, height);
  target.has_alpha = source.has_alpha;
  return target;
}

Picture scale_to(const Picture& source, int width, int height, Scaling scaling) {
  // An equal size returns a copy of the source, alpha flag included.
  if (width == source.width && height == source.height) return source;
  return scaling == Scaling::Averaging ? scale_averaging(source, width, height)
                                       : scale_nearest(source, width, height);
}

}  // namespace cp
