// The background picture: opaque everywhere, white where the slot grid goes, and a prompt
// line that the prompt characters can finish.

#include <gtest/gtest.h>

#include <cstdio>

#include "picture_files.h"
#include "program/assets/assets.h"

namespace {

using namespace asset_test;

struct Area {
  std::uint32_t left, top, right, bottom;  // inclusive pixel bounds
  bool contains(std::uint32_t x, std::uint32_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

// The CAPTCHA's picture area: it holds the slot grid (x 264–546, y 261–399), the 5-pixel
// gaps between the slots and the margins at the left, right and top.
constexpr Area kPictureArea{249, 257, 561, 400};
// Where the printed prompt line's ink lies, and the boxes of the four prompt characters
// that continue it.
constexpr Area kPromptInk{259, 229, 374, 240};
constexpr Area kPromptLabels{384, 220, 473, 249};
constexpr Area kPromptBand{250, 219, 480, 252};

Rgba background() {
  auto decoded = decode_png(cp::assets::background_png.bytes);
  if (!decoded) ADD_FAILURE() << "background.png does not decode";
  return decoded.value_or(Rgba{});
}

std::uint32_t rgb(const Rgba& picture, std::uint32_t x, std::uint32_t y) {
  const std::uint8_t* pixel = picture.at(x, y);
  return (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
}

TEST(Background, IsOpaqueEverywhere) {
  const Rgba picture = background();
  std::size_t translucent = 0;
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    for (std::uint32_t x = 0; x < picture.width; ++x) translucent += picture.at(x, y)[3] != 255;
  }
  EXPECT_EQ(translucent, 0u);
}

TEST(Background, IsWhiteWhereTheSlotGridGoes) {
  const Rgba picture = background();
  ASSERT_EQ(picture.width, 825u);
  for (std::uint32_t y = kPictureArea.top; y <= kPictureArea.bottom; ++y) {
    for (std::uint32_t x = kPictureArea.left; x <= kPictureArea.right; ++x) {
      ASSERT_EQ(rgb(picture, x, y), 0xFFFFFFu) << "at x " << x << ", y " << y;
    }
  }
}

// The band behind the prompt is one colour except for the printed line's ink, which stays
// in its box, so that the characters drawn from x 384 on read as its continuation.
TEST(Background, PromptLineEndsWhereThePromptCharactersBegin) {
  const Rgba picture = background();
  ASSERT_EQ(picture.width, 825u);
  const std::uint32_t band = rgb(picture, kPromptLabels.left, kPromptLabels.top);
  std::size_t ink = 0;
  for (std::uint32_t y = kPromptBand.top; y <= kPromptBand.bottom; ++y) {
    for (std::uint32_t x = kPromptBand.left; x <= kPromptBand.right; ++x) {
      if (rgb(picture, x, y) == band) continue;
      ASSERT_TRUE(kPromptInk.contains(x, y)) << "stray ink at x " << x << ", y " << y;
      ++ink;
    }
  }
  EXPECT_GT(ink, 200u) << "the prompt line is missing";
}

}  // namespace
