// The 24-bit BMP encoder, both ways: into a buffer of its own, and in the picture's own memory
// (the file of an export or a render). The reference is the test-side writer, which shares no
// code with the encoder. The widths lie around the narrowest that is encoded in place, and
// leave every count of pixels after the last block of four that the encoder stores at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/picture/bmp_encoder.h"
#include "tests/writers/bmp_writer.h"

namespace cp::testing {
namespace {

struct Size {
  int width;
  int height;
};

// Pixels that differ in every channel from their neighbours, with alpha that must be dropped.
decode::Picture patterned(Size size) {
  decode::Picture picture{.width = size.width, .height = size.height, .has_alpha = false};
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const auto seed = static_cast<std::uint8_t>(x * 7 + y * 13);
      picture.rgba.insert(picture.rgba.end(), {seed, static_cast<std::uint8_t>(seed * 3 + 1),
                                               static_cast<std::uint8_t>(255 - seed),
                                               static_cast<std::uint8_t>(x + y)});
    }
  }
  return picture;
}

Data rgb_of(const decode::Picture& picture) {
  Data rgb;
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
    rgb.insert(rgb.end(), picture.rgba.begin() + i, picture.rgba.begin() + i + 3);
  }
  return rgb;
}

// The writer leaves the image's size out, as the format allows; the encoder states it.
Data with_image_size(Data file) {
  const std::size_t size = file.size() - 54;
  for (int i = 0; i < 4; ++i) file[34 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  return file;
}

class BmpEncoderTest : public ::testing::TestWithParam<Size> {};

TEST_P(BmpEncoderTest, BothWaysWriteWhatAnIndependentWriterWrites) {
  const decode::Picture picture = patterned(GetParam());
  const Data expected = with_image_size(bmp24_file(rgb_of(picture), picture.width, picture.height));
  EXPECT_EQ(encode_bmp24(picture), expected);
  decode::Picture consumed = picture;
  EXPECT_EQ(encode_bmp24(std::move(consumed)), expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BmpEncoderTest,
                         ::testing::Values(Size{1, 1}, Size{2, 3}, Size{3, 2}, Size{6, 2},
                                           Size{53, 4}, Size{55, 1}, Size{57, 2}, Size{58, 5},
                                           Size{61, 3}, Size{70, 70}, Size{824, 560}),
                         [](const auto& row) {
                           return std::to_string(row.param.width) + "x" +
                                  std::to_string(row.param.height);
                         });

}  // namespace
}  // namespace cp::testing
