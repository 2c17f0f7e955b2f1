#include "dib.h"

namespace cp::decode::dib {

namespace {

// Where the next pixel of a run-length stream goes, in stored order: rows are handed on as the
// stream leaves them, so that they may be shrunk as they come. Pixels that would land outside
// the picture are dropped, so runs and deltas that overshoot a row or the last row never write
// out of bounds.
class Cursor {
 public:
  Cursor(const Info& info, PictureRows& rows) : info_(info), rows_(rows) { start_row(); }

  void put(unsigned index) {
    if (x_ < info_.width && row_ < info_.height) {
      const Rgba colour = index < info_.palette.size() ? info_.palette[index] : kBlack;
      std::uint8_t* p = pixels_ + x_ * 4;
      p[0] = colour.r;
      p[1] = colour.g;
      p[2] = colour.b;
      p[3] = colour.a;
    }
    ++x_;
  }
  void end_of_line() {
    x_ = 0;
    next_rows(1);
  }
  void move(unsigned right, unsigned up) {
    x_ += right;
    next_rows(up);
  }
  bool past_last_row() const { return row_ >= info_.height; }
  // The rows that the stream never reached.
  void finish() { next_rows(info_.height); }

 private:
  void start_row() {
    if (row_ >= info_.height) return;
    pixels_ = rows_.row(picture_row(info_, row_));
    for (std::int64_t x = 0; x < info_.width; ++x) {
      std::uint8_t* p = pixels_ + x * 4;
      p[0] = p[1] = p[2] = 0;
      p[3] = 255;
    }
  }
  void next_rows(std::int64_t count) {
    for (; count > 0 && row_ < info_.height; --count) {
      rows_.done(picture_row(info_, row_));
      ++row_;
      start_row();
    }
  }

  const Info& info_;
  PictureRows& rows_;
  std::uint8_t* pixels_ = nullptr;  // the row being written
  std::int64_t x_ = 0;
  std::int64_t row_ = 0;  // stored row: 0 is the first in the data
};

// A run of `count` pixels: one index repeated (RLE8), or two alternating (RLE4).
void put_run(Cursor& cursor, unsigned count, std::uint8_t value, bool four_bit) {
  for (unsigned i = 0; i < count; ++i) {
    cursor.put(!four_bit ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
  }
}

// Absolute mode: `count` pixels stored as they are, padded to a 16-bit boundary.
bool put_absolute(Reader& reader, Cursor& cursor, unsigned count, bool four_bit) {
  const std::size_t size = four_bit ? (count + 1) / 2 : count;
  const Bytes data = reader.take(size);
  if (reader.overrun()) return false;
  for (unsigned i = 0; i < count; ++i) {
    cursor.put(!four_bit ? data[i] : (i % 2 == 0 ? data[i / 2] >> 4 : data[i / 2] & 0x0F));
  }
  if (size % 2 != 0) reader.skip(1);
  return true;
}

}  // namespace

// Pixels that the stream never reaches (skipped by a delta, or left by an early end of line
// or end of bitmap) stay opaque black, as a palette index past the table shows: a defined
// colour that does not depend on what the table holds.
std::optional<Error> read_rle_pixels(const Info& info, Bytes pixels, PictureRows& rows) {
  const bool four_bit = info.coding == Coding::Rle4;
  Reader reader(pixels);
  Cursor cursor(info, rows);
  while (!cursor.past_last_row()) {
    const std::uint8_t count = reader.u8();
    const std::uint8_t value = reader.u8();
    // Data that ends before the end-of-bitmap escape and before the last row is cut short.
    if (reader.overrun()) return Error::Truncated;
    if (count > 0) {
      put_run(cursor, count, value, four_bit);
    } else if (value == 0) {
      cursor.end_of_line();
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      const std::uint8_t right = reader.u8();
      cursor.move(right, reader.u8());
    } else if (!put_absolute(reader, cursor, value, four_bit)) {
      return Error::Truncated;
    }
  }
  cursor.finish();
  return std::nullopt;
}

}  // namespace cp::decode::dib
