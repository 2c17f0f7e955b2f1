/*
 * Receives decoded rows either straight into the final Picture or, when reduced, into a scratch
 * row that is box-averaged into sums for each kept column. A kept row is written out when a row of
 * another kept row arrives, and take() writes the last one. Callers use row(y) then done(y), or
 * transparent(y), for each row, then take() or take_decoded() once; shrunk_for replays a finished
 * picture through this path.
 */
#include "rows.h"

#include <algorithm>

#include "raster.h"
#include "reduction.h"

namespace cp::decode {

int row_reduction(std::int64_t width, std::int64_t height, ShownWithin shown) {
  // Capped at 1 << 16 so the result fits the int that reduction_ is.
  return static_cast<int>(std::min<std::int64_t>(most_reduction(width, height, shown), 1 << 16));
}

PictureRows::PictureRows(std::int64_t width, std::int64_t height, int reduction)
    : width_(width), height_(height), reduction_(std::max(reduction, 1)) {
  if (reduction_ == 1) {
    picture_ = sized_picture(width, height);
    return;
  }
  // Rounded up so partial blocks at the right and bottom still get a kept pixel: width 10 at
  // reduction 4 keeps 3 columns.
  const std::int64_t kept_width = (width + reduction_ - 1) / reduction_;
  picture_ = sized_picture(kept_width, (height + reduction_ - 1) / reduction_);
  row_.resize(static_cast<std::size_t>(width) * 4);
  sums_.resize(static_cast<std::size_t>(kept_width) * 4);
}

std::uint8_t* PictureRows::row(std::int64_t y) {
  // Unreduced, rows are written in place, so done() has nothing to do and take() finds has_alpha
  // by scanning.
  if (reduction_ == 1) return picture_.rgba.data() + static_cast<std::size_t>(y * width_) * 4;
  return row_.data();
}

void PictureRows::done(std::int64_t y) {
  if (reduction_ == 1) return;
  start(y);
  add(row_.data());
  ++summed_rows_;
}

// A transparent pixel adds nothing to any sum: the row only counts. A whole picture's rows
// start transparent.
void PictureRows::transparent(std::int64_t y) {
  translucent_ = true;
  if (reduction_ == 1) return;
  start(y);
  ++summed_rows_;
}

// Row y goes into the kept row it belongs to; the one before is complete when that changes.
void PictureRows::start(std::int64_t y) {
  const std::int64_t kept = y / reduction_;
  // Source rows of the same block share the sums; bottom-up order works as well, since only a
  // change of block flushes.
  if (kept == summed_row_) return;
  flush();
  summed_row_ = kept;
}

// Colours weighted by alpha: a transparent pixel adds nothing to the colour of the average.
void PictureRows::add(const std::uint8_t* rgba) {
  std::uint64_t* sum = sums_.data();
  for (std::int64_t x = 0; x < width_; x += reduction_, sum += 4) {
    const std::int64_t end = std::min(x + reduction_, width_);
    std::uint64_t r = 0, g = 0, b = 0, a = 0;
    for (const std::uint8_t* p = rgba + x * 4; p < rgba + end * 4; p += 4) {
      const unsigned alpha = p[3];
      r += p[0] * alpha;
      g += p[1] * alpha;
      b += p[2] * alpha;
      a += alpha;
    }
    sum[0] += r;
    sum[1] += g;
    sum[2] += b;
    sum[3] += a;
    // A block counts as opaque only when its alpha sum is exactly 255 for each of its pixels.
    translucent_ = translucent_ || a != std::uint64_t{255} * static_cast<std::uint64_t>(end - x);
  }
}

// The kept row summed so far becomes pixels, each divided by the pixels it stands for.
void PictureRows::flush() {
  if (summed_row_ < 0 || summed_rows_ == 0) return;
  std::uint8_t* out = picture_.rgba.data() + static_cast<std::size_t>(summed_row_) *
                                                 static_cast<std::size_t>(picture_.width) * 4;
  std::uint64_t* sum = sums_.data();
  for (std::int64_t x = 0; x < width_; x += reduction_, sum += 4, out += 4) {
    const std::uint64_t count =
        static_cast<std::uint64_t>(std::min<std::int64_t>(reduction_, width_ - x)) *
        static_cast<std::uint64_t>(summed_rows_);
    const std::uint64_t alpha = sum[3];
    for (int c = 0; c < 3; ++c) {
      // Dividing the weighted colour by the alpha sum undoes the weighting, with rounding: red 200
      // at alpha 255 beside red 0 at alpha 0 gives (51000 + 127) / 255 = 200.
      out[c] = alpha == 0 ? 0 : static_cast<std::uint8_t>((sum[c] + alpha / 2) / alpha);
    }
    // Alpha is a plain mean over every pixel of the block, so those two pixels give (255 + 1) / 2
    // = 128.
    out[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
    sum[0] = sum[1] = sum[2] = sum[3] = 0;
  }
  summed_rows_ = 0;
}

Picture PictureRows::take() {
  if (reduction_ == 1) {
    picture_.has_alpha = any_translucent(picture_);
  } else {
    // The last kept row has no later row to make it flush.
    flush();
    picture_.has_alpha = translucent_;
  }
  return std::move(picture_);
}

Decoded PictureRows::take_decoded(Format format) {
  Decoded decoded;
  decoded.format = format;
  decoded.still = take();
  decoded.reducible = true;
  decoded.reduction = reduction_;
  if (reduction_ > 1) {
    decoded.own_width = static_cast<int>(width_);
    decoded.own_height = static_cast<int>(height_);
  }
  return decoded;
}

Decoded shrunk_for(const Picture& picture, Format format, ShownWithin shown) {
  PictureRows rows(picture.width, picture.height,
                   row_reduction(picture.width, picture.height, shown));
  const auto row_bytes = static_cast<std::size_t>(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(picture.rgba.data() + y * row_bytes, row_bytes, rows.row(y));
    rows.done(y);
  }
  Decoded decoded = rows.take_decoded(format);
  // A source picture marked opaque stays opaque whatever its alpha bytes hold.
  decoded.still.has_alpha = decoded.still.has_alpha && picture.has_alpha;
  return decoded;
}

}  // namespace cp::decode
