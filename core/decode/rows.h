#pragma once

// Where a decoder that reads its picture row by row puts the rows: into the whole picture, or,
// for a picture shown much smaller than its size, shrunk as they come, so that the whole
// picture is never held.

#include <cstdint>
#include <vector>

#include "decode.h"

namespace cp::decode {

// How many times smaller, in each direction, a width x height picture shown within `shown` is
// read by a decoder that shrinks rows as it reads them: any whole number up to most_reduction
// (reduction.h), the rule that JPEG's DCT scaling follows too.
int row_reduction(std::int64_t width, std::int64_t height, ShownWithin shown);

class PictureRows {
 public:
  // A width x height picture (check_size passed) kept `reduction` times smaller: each kept pixel
  // is the average of the reduction x reduction pixels it stands for (fewer at the right and
  // bottom edges), weighted by their alpha, so that it blends over a background as those do.
  PictureRows(std::int64_t width, std::int64_t height, int reduction);

  // Where row y's RGBA pixels go (width * 4 bytes), valid until done(y). Rows may come
  // top-down or bottom-up, each once.
  std::uint8_t* row(std::int64_t y);
  // Row y is complete.
  void done(std::int64_t y);
  // Row y is wholly transparent: instead of row() and done(), and nothing written.
  void transparent(std::int64_t y);

  // The picture, kept whole or shrunk; has_alpha when some pixel read was not opaque.
  Picture take();
  // The picture as a decoder returns it: smaller than its own size when it was shrunk.
  Decoded take_decoded(Format format);

 private:
  void start(std::int64_t y);
  void add(const std::uint8_t* rgba);
  void flush();

  std::int64_t width_;
  std::int64_t height_;
  int reduction_;
  Picture picture_;
  std::vector<std::uint8_t> row_;    // the row being read, when shrinking
  std::vector<std::uint64_t> sums_;  // alpha-weighted R, G, B, then alpha, a kept pixel each
  std::int64_t summed_row_ = -1;     // the kept row that sums_ is for
  int summed_rows_ = 0;              // rows added to it
  bool translucent_ = false;
};

// The picture as a decoder that shrinks rows as it reads them gives it for `shown`: for pixels
// that come without a file, so that they show as their encoded bytes will decode.
Decoded shrunk_for(const Picture& picture, Format format, ShownWithin shown);

}  // namespace cp::decode
