#include "core/picture/bmp_encoder.h"

#include <algorithm>
#include <utility>

#include "core/decode/dib_rows.h"

namespace cp {
namespace {

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  put16(out, at, value & 0xFFFF);
  put16(out, at + 2, value >> 16);
}

constexpr std::size_t kHeadersSize = 14 + 40;

void put_headers(std::vector<std::uint8_t>& file, int width, int height, std::size_t image_size) {
  std::fill_n(file.begin(), kHeadersSize, std::uint8_t{0});
  file[0] = 'B';
  file[1] = 'M';
  put32(file, 2, static_cast<std::uint32_t>(kHeadersSize + image_size));
  put32(file, 10, kHeadersSize);
  put32(file, 14, 40);
  put32(file, 18, static_cast<std::uint32_t>(width));
  put32(file, 22, static_cast<std::uint32_t>(height));  // positive: bottom-up
  put16(file, 26, 1);
  put16(file, 28, 24);
  put32(file, 34, static_cast<std::uint32_t>(image_size));
}

std::vector<std::uint8_t> headers(int width, int height, std::size_t image_size) {
  std::vector<std::uint8_t> file(kHeadersSize);
  file.reserve(kHeadersSize + image_size);
  put_headers(file, width, height, image_size);
  return file;
}

std::size_t row_size(std::size_t columns) { return (24 * columns + 31) / 32 * 4; }

#ifdef CP_DIB_ROWS_X86
// Four RGBA pixels at a time to the file's 12 bytes of blue, green and red, while a block's 16
// written bytes stay within the row's 3 * columns: the last 4 are overwritten by the next
// block. Where `to` lies at or before `from`, each block is read before it is written over.
// Returns the pixels stored.
__attribute__((target("ssse3"))) std::size_t store_rgba_blocks(const std::uint8_t* from,
                                                               std::uint8_t* to,
                                                               std::size_t columns) {
  const __m128i to_bgr = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  std::size_t done = 0;
  for (; done + 6 <= columns; done += 4, from += 16, to += 12) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(pixels, to_bgr));
  }
  return done;
}
#endif

// One row of pixels, kStep bytes each and red first, as the file stores it (blue, green, red,
// then the padding) at `to`, which may lie at or before `from`: each pixel is read before
// anything is written over it.
template <std::size_t kStep>
void store_row(const std::uint8_t* from, std::uint8_t* to, std::size_t columns,
               std::size_t padding) {
#ifdef CP_DIB_ROWS_X86
  if constexpr (kStep == 4) {
    if (decode::dib::has_byte_shuffle()) {
      const std::size_t done = store_rgba_blocks(from, to, columns);
      from += 4 * done;
      to += 3 * done;
      columns -= done;
    }
  }
#endif
  for (std::size_t x = 0; x < columns; ++x, from += kStep, to += 3) {
    const std::uint8_t red = from[0], green = from[1], blue = from[2];
    to[0] = blue;
    to[1] = green;
    to[2] = red;
  }
  std::fill_n(to, padding, std::uint8_t{0});
}

// kStep bytes a pixel, red first. Each row is made in a buffer of its own and appended, so the
// file's pixels are written once.
template <std::size_t kStep>
std::vector<std::uint8_t> encode(int width, int height, const std::uint8_t* pixels,
                                 std::size_t stride) {
  const auto columns = static_cast<std::size_t>(width);
  const auto rows = static_cast<std::size_t>(height);
  const std::size_t row_bytes = row_size(columns);
  std::vector<std::uint8_t> file = headers(width, height, row_bytes * rows);
  std::vector<std::uint8_t> row(row_bytes);
  for (std::size_t y = rows; y-- > 0;) {
    store_row<kStep>(pixels + y * stride, row.data(), columns, row_bytes - 3 * columns);
    file.insert(file.end(), row.begin(), row.end());
  }
  return file;
}

}  // namespace

std::vector<std::uint8_t> encode_bmp24(int width, int height, std::span<const std::uint8_t> rgb,
                                       std::size_t stride) {
  return encode<3>(width, height, rgb.data(), stride);
}

std::vector<std::uint8_t> encode_bmp24(const decode::Picture& picture) {
  return encode<4>(picture.width, picture.height, picture.rgba.data(),
                   static_cast<std::size_t>(picture.width) * 4);
}

// The rows are put in the file's bottom-up order first; then each row goes to its place in
// the file. A row of the file is about a quarter shorter than a row of pixels; where that
// quarter holds the headers, each row's place lies at or before the row (the first excepted,
// which goes through a buffer) and ends before the next row begins.
std::vector<std::uint8_t> encode_bmp24(decode::Picture&& picture) {
  const auto columns = static_cast<std::size_t>(std::max(picture.width, 0));
  const auto rows = static_cast<std::size_t>(std::max(picture.height, 0));
  const std::size_t stride = columns * 4;
  const std::size_t row_bytes = row_size(columns);
  std::vector<std::uint8_t>& pixels = picture.rgba;
  if (rows == 0 || stride - row_bytes < kHeadersSize || pixels.size() != stride * rows) {
    return encode_bmp24(std::as_const(picture));
  }
  for (std::size_t y = 0; y < rows / 2; ++y) {
    std::swap_ranges(pixels.begin() + y * stride, pixels.begin() + (y + 1) * stride,
                     pixels.begin() + (rows - 1 - y) * stride);
  }
  const std::size_t padding = row_bytes - 3 * columns;
  const std::vector<std::uint8_t> first(pixels.begin(), pixels.begin() + stride);
  store_row<4>(first.data(), pixels.data() + kHeadersSize, columns, padding);
  for (std::size_t y = 1; y < rows; ++y) {
    store_row<4>(pixels.data() + y * stride, pixels.data() + kHeadersSize + y * row_bytes, columns,
                 padding);
  }
  pixels.resize(kHeadersSize + row_bytes * rows);
  put_headers(pixels, picture.width, picture.height, row_bytes * rows);
  return std::move(pixels);
}

}  // namespace cp
