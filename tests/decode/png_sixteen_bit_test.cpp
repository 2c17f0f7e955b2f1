// 16-bit PNGs hold sRGB-encoded samples unless a chunk says otherwise, as 8-bit ones do: each
// picture here decodes to what stb_image, which shares no code with libpng and applies no
// gamma, reads at 16 bits, divided by 257 and rounded.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/decode/formats.h"
#include "tests/writers/png_writer.h"

namespace cp::decode {
namespace {

using cp::testing::channels;
using cp::testing::chunk;
using cp::testing::ColourType;
using cp::testing::Data;
using cp::testing::png_file;
using cp::testing::PngRecipe;
using enum cp::testing::ColourType;

// Samples on either side of a rounding step (257 k + 128 rounds down, + 129 up), the navy blue
// 0x8080 and the grey 153 * 257 that linear-light reading turned into 186 and 202, and white.
constexpr std::uint16_t kSamples[] = {128, 129, 25828, 25829, 0x8080, 153 * 257, 0xFFFF};
constexpr std::size_t kSampleCount = std::size(kSamples);  // prime to every channel count

constexpr std::uint32_t kSide = 9;  // every Adam7 pass has pixels

// A 9 x 9 picture whose samples run through kSamples, alpha too.
PngRecipe sixteen_bit_recipe(ColourType colour_type, bool interlaced, std::vector<Data> chunks) {
  PngRecipe recipe{kSide, kSide, 16, colour_type, {}, std::move(chunks), interlaced};
  const std::size_t samples = std::size_t{kSide} * kSide * std::size_t(channels(colour_type));
  for (std::size_t i = 0; i < samples; ++i) {
    const std::uint16_t value = kSamples[i % kSampleCount];
    recipe.rows.insert(recipe.rows.end(), {std::uint8_t(value >> 8), std::uint8_t(value)});
  }
  return recipe;
}

// stb_image's 16-bit RGBA reduced to 8 bits by 1/257, rounded.
std::optional<Picture> stb_reference(const Data& file) {
  int width = 0, height = 0, channels_in_file = 0;
  const std::unique_ptr<stbi_us, void (*)(void*)> samples(
      stbi_load_16_from_memory(file.data(), int(file.size()), &width, &height, &channels_in_file,
                               4),
      stbi_image_free);
  if (!samples) return std::nullopt;
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  for (std::size_t i = 0; i < picture.rgba.size(); ++i) {
    picture.rgba[i] = std::uint8_t(std::lround(samples.get()[i] / 257.0));
    if (i % 4 == 3 && picture.rgba[i] != 255) picture.has_alpha = true;
  }
  return picture;
}

struct SixteenBitCase {
  std::string name;
  ColourType colour_type;
  bool interlaced = false;  // read by the sequential way, not the simplified one
  std::vector<Data> chunks = {};
};

void PrintTo(const SixteenBitCase& row, std::ostream* out) { *out << row.name; }

class PngSixteenBits : public ::testing::TestWithParam<SixteenBitCase> {};

TEST_P(PngSixteenBits, MatchStbImageScaledBy257) {
  const SixteenBitCase& row = GetParam();
  const Data file = png_file(sixteen_bit_recipe(row.colour_type, row.interlaced, row.chunks));
  const std::optional<Picture> want = stb_reference(file);
  ASSERT_TRUE(want.has_value()) << "stb_image cannot read the file: " << stbi_failure_reason();
  const Result result = decode_png(file);
  ASSERT_TRUE(std::holds_alternative<Decoded>(result))
      << "decoding failed: " << message(std::get<Error>(result));
  const Picture& got = std::get<Decoded>(result).still;
  ASSERT_EQ(got.rgba.size(), want->rgba.size());
  for (std::size_t i = 0; i < got.rgba.size(); ++i) {
    ASSERT_EQ(int(got.rgba[i]), int(want->rgba[i]))
        << "pixel (" << i / 4 % kSide << "," << i / 4 / kSide << ") channel " << i % 4;
  }
  EXPECT_EQ(got.has_alpha, want->has_alpha);
}

// gAMA 1/2.2 (45455) is sRGB's exponent: close enough that nothing is converted.
const Data kSrgbGamma = chunk("gAMA", {0x00, 0x00, 0xB1, 0x8F});

INSTANTIATE_TEST_SUITE_P(
    Png, PngSixteenBits,
    ::testing::Values(SixteenBitCase{"grey", kGrey}, SixteenBitCase{"grey_alpha", kGreyAlpha},
                      SixteenBitCase{"rgb", kRgb}, SixteenBitCase{"rgba", kRgba},
                      SixteenBitCase{"rgba_interlaced", kRgba, true},
                      SixteenBitCase{"grey_alpha_interlaced", kGreyAlpha, true},
                      SixteenBitCase{"rgb_with_srgb_chunk", kRgb, false, {chunk("sRGB", {0})}},
                      SixteenBitCase{"rgb_with_srgb_gamma", kRgb, false, {kSrgbGamma}}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace cp::decode
