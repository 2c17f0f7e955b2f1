/*
 * Turns a decoded picture into display pixels for a box. prepare_scaled places the picture with
 * place_picture and cuts the top-left case to the box. It then reads rows directly, or through
 * BlendedRows when there is alpha, scales them through scale_rows and swaps them to B, G, R order.
 * prepare_set repeats this for each ratio of a Look, in order, so PreparedSet::at finds each
 * result by index.
 */
#include "core/picture/prepare.h"

#include <algorithm>
#include <cmath>

#include "core/decode/decode.h"
#include "core/picture/pixel_order.h"

namespace cp {
namespace {

using decode::Picture;

// The picture's rows, each blended over the background when it is read; the last row is kept,
// since neighbouring target rows share the source row between them.
class BlendedRows {
 public:
  BlendedRows(const Picture& picture, int width, std::uint32_t background_rgb)
      : picture_(picture), background_rgb_(background_rgb) {
    row_.width = width;
    row_.height = 1;
    row_.has_alpha = true;
    row_.rgba.resize(static_cast<std::size_t>(width) * 4);
  }

  const std::uint8_t* operator()(int y) {
    // cached_ starts at -1, so the first call always reads a row. Asking for the same row again
    // returns the earlier blend, and the returned pointer holds until a different row is asked
    // for.
    if (y != cached_) {
      // Only the first `width` pixels of the full-width source row are copied, which is how a
      // top-left cut reads just the left part.
      const std::size_t start = static_cast<std::size_t>(y) * picture_.width * 4;
      std::copy_n(picture_.rgba.begin() + static_cast<std::ptrdiff_t>(start), row_.rgba.size(),
                  row_.rgba.begin());
      blended_ = decode::over_background(row_, background_rgb_);
      cached_ = y;
    }
    return blended_.rgba.data();
  }

 private:
  const Picture& picture_;
  std::uint32_t background_rgb_;
  Picture row_;
  Picture blended_;
  int cached_ = -1;
};

// Of `own` units of the picture, the pixels that `pixels` of it hold.
int pixels_of(int units, int own, int pixels) {
  // Equal sizes return the units unchanged, with no rounding. Otherwise, for example, 150 units of
  // an 800-unit picture decoded at 400 pixels hold lround(150 * 400 / 800) = 75 pixels.
  if (own == pixels) return units;
  return static_cast<int>(std::lround(static_cast<double>(units) * pixels / own));
}

Prepared prepare_scaled(const Picture& picture, int own_width, int own_height, DisplayMode mode,
                        int box_width, int box_height, std::uint32_t background_rgb, double ratio,
                        Scaling scaling) {
  Prepared prepared{place_picture(mode, box_width, box_height, own_width, own_height), {}};
  // Only the top-left mode draws a picture at its own size, cut off at the box's edges: what
  // lies beyond them is never prepared.
  int source_width = picture.width, source_height = picture.height;
  if (mode == DisplayMode::TopLeft) {
    // max(…, 0) makes a negative box draw nothing; an 800 x 600 picture in a 300 x 200 box is
    // placed at 300 x 200.
    prepared.placed.width = std::min(own_width, std::max(box_width, 0));
    prepared.placed.height = std::min(own_height, std::max(box_height, 0));
    source_width = pixels_of(prepared.placed.width, own_width, picture.width);
    source_height = pixels_of(prepared.placed.height, own_height, picture.height);
  }
  // Converts units to device pixels: at ratio 1.5, a 300-unit placement becomes lround(450) = 450
  // pixels.
  const int width = static_cast<int>(std::lround(prepared.placed.width * ratio));
  const int height = static_cast<int>(std::lround(prepared.placed.height * ratio));
  // When there is nothing to draw, the placement is returned with empty pixels.
  if (width <= 0 || height <= 0 || source_width <= 0 || source_height <= 0 ||
      picture.rgba.empty()) {
    return prepared;
  }
  const auto row_bytes = static_cast<std::size_t>(picture.width) * 4;
  // Opaque rows are read where they lie, at the full row stride; the scaler reads only the first
  // source_width pixels of each.
  const RowReader opaque_rows = [&](int y) { return picture.rgba.data() + y * row_bytes; };
  const RowReader rows = picture.has_alpha
                             ? RowReader(BlendedRows(picture, source_width, background_rgb))
                             : opaque_rows;
  decode::Picture scaled = scale_rows(rows, source_width, source_height, width, height, scaling);
  // Turned once here, not by the screen at every paint.
  swap_pixel_order(scaled.rgba);
  prepared.pixels = {scaled.width, scaled.height, std::move(scaled.rgba)};
  return prepared;
}

}  // namespace

Prepared prepare_picture(const Picture& picture, DisplayMode mode, int box_width, int box_height,
                         std::uint32_t background_rgb, double ratio, Scaling scaling) {
  return prepare_scaled(picture, picture.width, picture.height, mode, box_width, box_height,
                        background_rgb, ratio, scaling);
}

PixelsView Prepared::view() const {
  // Pixels embedded at build time are used in place of owned ones when there are any.
  return {pixels.width, pixels.height,
          known_bgrx.empty() ? std::span<const std::uint8_t>(pixels.bgrx) : known_bgrx};
}

const Prepared* PreparedSet::at(double ratio) const {
  // Ratios match exactly. The loop is bounded by both sizes, so a set with fewer results than
  // ratios gives nullptr for the rest.
  for (std::size_t i = 0; i < look.ratios.size() && i < by_ratio.size(); ++i) {
    if (look.ratios[i] == ratio) return &by_ratio[i];
  }
  return nullptr;
}

PreparedSet prepare_set(const Picture& picture, const Look& look) {
  return prepare_set(picture, picture.width, picture.height, look);
}

PreparedSet prepare_set(const Picture& pixels, int own_width, int own_height, const Look& look) {
  PreparedSet set{look, {}};
  // One Prepared per ratio, pushed in the order of look.ratios, which is the index at() relies on.
  for (const double ratio : look.ratios) {
    set.by_ratio.push_back(prepare_scaled(pixels, own_width, own_height, look.mode, look.width,
                                          look.height, look.background_rgb, ratio, look.scaling));
  }
  return set;
}

}  // namespace cp
