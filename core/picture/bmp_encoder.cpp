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

// `step` bytes a pixel, red first.
std::vector<std::uint8_t> encode(int width, int height, const std::uint8_t* pixels,
                                 std::size_t stride, std::size_t step) {
  const auto columns = static_cast<std::size_t>(width);
  const auto rows = static_cast<std::size_t>(height);
  const std::size_t row_size = (24 * columns + 31) / 32 * 4;
  const std::size_t image_size = row_size * rows;
  std::vector<std::uint8_t> file(kHeadersSize + image_size, 0);  // padding bytes stay zero

  file[0] = 'B';
  file[1] = 'M';
  put32(file, 2, static_cast<std::uint32_t>(file.size()));
  put32(file, 10, kHeadersSize);
  put32(file, 14, 40);
  put32(file, 18, static_cast<std::uint32_t>(width));
  put32(file, 22, static_cast<std::uint32_t>(height));  // positive: bottom-up
  put16(file, 26, 1);
  put16(file, 28, 24);
  put32(file, 34, static_cast<std::uint32_t>(image_size));

  for (std::size_t y = 0; y < rows; ++y) {
    const std::uint8_t* source = pixels + y * stride;
    std::uint8_t* target = file.data() + kHeadersSize + (rows - 1 - y) * row_size;
    for (std::size_t x = 0; x < columns; ++x, source += step) {
      target[3 * x] = source[2];
      target[3 * x + 1] = source[1];
      target[3 * x + 2] = source[0];
    }
  }
  return file;
}

}  // namespace

std::vector<std::uint8_t> encode_bmp24(int width, int height, std::span<const std::uint8_t> rgb,
                                       std::size_t stride) {
  return encode(width, height, rgb.data(), stride, 3);
}

std::vector<std::uint8_t> encode_bmp24(const decode::Picture& picture) {
  return encode(picture.width, picture.height, picture.rgba.data(),
                static_cast<std::size_t>(picture.width) * 4, 4);
}

}  // namespace cp
