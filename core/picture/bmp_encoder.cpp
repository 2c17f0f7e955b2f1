#include "core/picture/bmp_encoder.h"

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

std::vector<std::uint8_t> headers(int width, int height, std::size_t image_size) {
  std::vector<std::uint8_t> file(kHeadersSize, 0);
  file.reserve(kHeadersSize + image_size);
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
  return file;
}

// kStep bytes a pixel, red first. Each row is made in a buffer of its own and appended, so the
// file's pixels are written once.
template <std::size_t kStep>
std::vector<std::uint8_t> encode(int width, int height, const std::uint8_t* pixels,
                                 std::size_t stride) {
  const auto columns = static_cast<std::size_t>(width);
  const auto rows = static_cast<std::size_t>(height);
  const std::size_t row_size = (24 * columns + 31) / 32 * 4;
  std::vector<std::uint8_t> file = headers(width, height, row_size * rows);
  std::vector<std::uint8_t> row(row_size, 0);  // the padding bytes stay zero
  for (std::size_t y = rows; y-- > 0;) {
    const std::uint8_t* source = pixels + y * stride;
    for (std::size_t x = 0; x < columns; ++x, source += kStep) {
      row[3 * x] = source[2];
      row[3 * x + 1] = source[1];
      row[3 * x + 2] = source[0];
    }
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

}  // namespace cp
