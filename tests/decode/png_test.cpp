#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/decode/formats.h"
#include "refusal.h"
#include "tests/writers/png_writer.h"

namespace cp::decode {
namespace {

using cp::testing::assemble;
using cp::testing::channels;
using cp::testing::chunk;
using cp::testing::ColourType;
using cp::testing::Data;
using cp::testing::png_file;
using cp::testing::PngRecipe;
using enum cp::testing::ColourType;

void append(Data& file, const Data& part) { file.insert(file.end(), part.begin(), part.end()); }

const Data kRedGreenBlue = {255, 0, 0, 0, 255, 0, 0, 0, 255};  // red, green, blue
// gAMA 1.0: samples in linear light, which are converted for an sRGB display.
const Data kLinearGamma = chunk("gAMA", {0x00, 0x01, 0x86, 0xA0});

struct PixelCase {
  std::string name;
  PngRecipe recipe;
  Data want_rgba;
  bool want_alpha;
};

void PrintTo(const PixelCase& row, std::ostream* out) { *out << row.name; }

class PngPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PngPixels, DecodeToStraightRgba) {
  const PixelCase& row = GetParam();
  const Result result = decode_png(png_file(row.recipe));
  ASSERT_TRUE(std::holds_alternative<Decoded>(result))
      << "decoding failed: " << message(std::get<Error>(result));
  const Picture& picture = std::get<Decoded>(result).still;
  EXPECT_EQ(picture.width, int(row.recipe.width));
  EXPECT_EQ(picture.height, int(row.recipe.height));
  EXPECT_EQ(picture.rgba, row.want_rgba);
  EXPECT_EQ(picture.has_alpha, row.want_alpha);
}

INSTANTIATE_TEST_SUITE_P(
    Png, PngPixels,
    ::testing::Values(
        // The colour under a transparent pixel survives: nothing is premultiplied.
        PixelCase{"rgba_keeps_straight_alpha",
                  {3, 1, 8, kRgba, {200, 100, 50, 0, 10, 20, 30, 128, 1, 2, 3, 255}},
                  {200, 100, 50, 0, 10, 20, 30, 128, 1, 2, 3, 255},
                  true},
        PixelCase{"rgb_gets_opaque_alpha_rows_top_down",
                  {1, 2, 8, kRgb, {200, 100, 50, 1, 2, 3}},
                  {200, 100, 50, 255, 1, 2, 3, 255},
                  false},
        PixelCase{"grey_two_bits",
                  {4, 1, 2, kGrey, {0b00'01'10'11}},
                  {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255},
                  false},
        PixelCase{"grey_with_transparent_key",
                  {2, 1, 8, kGrey, {7, 8}, {chunk("tRNS", {0, 7})}},
                  {7, 7, 7, 0, 8, 8, 8, 255},
                  true},
        PixelCase{"grey_alpha",
                  {2, 1, 8, kGreyAlpha, {100, 0, 200, 255}},
                  {100, 100, 100, 0, 200, 200, 200, 255},
                  true},
        // Without a gamma chunk 16-bit samples are sRGB, as 8-bit ones are: they scale by 1/257.
        PixelCase{"sixteen_bit_rgba",
                  {2,
                   1,
                   16,
                   kRgba,
                   {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF, 0xFF, 0xFF,  //
                    0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80, 0xFF, 0xFF}},
                  {0x12, 0xAB, 0xFF, 0xFF, 0xFF, 0x00, 0x80, 0xFF},
                  false},
        PixelCase{
            "palette_with_transparency",
            {3, 1, 8, kPalette, {0, 1, 2}, {chunk("PLTE", kRedGreenBlue), chunk("tRNS", {0, 128})}},
            {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255},
            true},
        PixelCase{"palette_one_bit",
                  {2, 1, 1, kPalette, {0b0100'0000}, {chunk("PLTE", kRedGreenBlue)}},
                  {255, 0, 0, 255, 0, 255, 0, 255},
                  false},
        // A transparency chunk that makes nothing translucent leaves the picture opaque.
        PixelCase{"palette_with_opaque_transparency",
                  {2, 1, 8, kPalette, {0, 1}, {chunk("PLTE", kRedGreenBlue), chunk("tRNS", {255})}},
                  {255, 0, 0, 255, 0, 255, 0, 255},
                  false}),
    [](const auto& test) { return test.param.name; });

// Adam7 spreads a picture's pixels over seven passes, and each pixel must land where it belongs
// whatever its pass. libpng's simplified reading lost the earlier passes of 16-bit pictures.
struct InterlacedCase {
  std::string name;
  ColourType colour_type;
  std::uint8_t bit_depth;
  bool keyed = false;  // a grey transparent key that matches the sample at (0, 0)
};

void PrintTo(const InterlacedCase& row, std::ostream* out) { *out << row.name; }

// A different value for nearly every sample of a 9 x 9 picture, so that a pixel from the wrong
// pass or place shows. 16-bit samples repeat the byte, which makes their 8-bit value exact.
std::uint8_t sample(std::uint32_t x, std::uint32_t y, int channel) {
  return std::uint8_t(x * 29 + y * 71 + std::uint32_t(channel) * 113);
}

constexpr std::uint32_t kInterlacedSide = 9;  // every pass has pixels, the last blocks partial

PngRecipe interlaced_recipe(const InterlacedCase& row, bool interlaced = true,
                            std::vector<Data> chunks = {}) {
  const std::uint8_t key = sample(0, 0, 0);
  if (row.keyed) chunks.push_back(chunk("tRNS", {key, key}));
  PngRecipe recipe{kInterlacedSide, kInterlacedSide, row.bit_depth, row.colour_type, {},
                   chunks,          interlaced};
  for (std::uint32_t y = 0; y < kInterlacedSide; ++y) {
    for (std::uint32_t x = 0; x < kInterlacedSide; ++x) {
      for (int c = 0; c < channels(row.colour_type); ++c) {
        recipe.rows.insert(recipe.rows.end(), row.bit_depth / 8, sample(x, y, c));
      }
    }
  }
  return recipe;
}

// One pixel of the picture as RGBA.
Data interlaced_pixel(const InterlacedCase& row, std::uint32_t x, std::uint32_t y) {
  const int count = channels(row.colour_type);
  const std::uint8_t first = sample(x, y, 0);
  const bool transparent = row.keyed && first == sample(0, 0, 0);
  const std::uint8_t alpha = count % 2 == 0 ? sample(x, y, count - 1) : transparent ? 0 : 255;
  if (count < 3) return {first, first, first, alpha};
  return {first, sample(x, y, 1), sample(x, y, 2), alpha};
}

Data interlaced_rgba(const InterlacedCase& row) {
  Data rgba;
  for (std::uint32_t y = 0; y < kInterlacedSide; ++y) {
    for (std::uint32_t x = 0; x < kInterlacedSide; ++x) append(rgba, interlaced_pixel(row, x, y));
  }
  return rgba;
}

class PngInterlaced : public ::testing::TestWithParam<InterlacedCase> {};

TEST_P(PngInterlaced, EveryPassLandsInPlace) {
  const InterlacedCase& row = GetParam();
  const Result result = decode_png(png_file(interlaced_recipe(row)));
  ASSERT_TRUE(std::holds_alternative<Decoded>(result))
      << "decoding failed: " << message(std::get<Error>(result));
  const Picture& picture = std::get<Decoded>(result).still;
  const Data want = interlaced_rgba(row);
  ASSERT_EQ(picture.rgba.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const std::size_t pixel = i / 4;
    ASSERT_EQ(int(picture.rgba[i]), int(want[i]))
        << "pixel (" << pixel % kInterlacedSide << "," << pixel / kInterlacedSide << ") channel "
        << i % 4;
  }
  EXPECT_EQ(picture.has_alpha, channels(row.colour_type) % 2 == 0 || row.keyed);
}

// Interlacing changes nothing, also where the colours are converted for display.
TEST_P(PngInterlaced, MatchesTheSamePictureUninterlaced) {
  const Result interlaced =
      decode_png(png_file(interlaced_recipe(GetParam(), true, {kLinearGamma})));
  const Result progressive =
      decode_png(png_file(interlaced_recipe(GetParam(), false, {kLinearGamma})));
  ASSERT_TRUE(std::holds_alternative<Decoded>(interlaced));
  ASSERT_TRUE(std::holds_alternative<Decoded>(progressive));
  const Picture& got = std::get<Decoded>(interlaced).still;
  const Picture& want = std::get<Decoded>(progressive).still;
  EXPECT_EQ(got.rgba, want.rgba);
  EXPECT_EQ(got.has_alpha, want.has_alpha);
}

INSTANTIATE_TEST_SUITE_P(
    Png, PngInterlaced,
    ::testing::Values(InterlacedCase{"rgb_eight_bits", kRgb, 8},
                      InterlacedCase{"rgba_eight_bits", kRgba, 8},
                      InterlacedCase{"grey_sixteen_bits", kGrey, 16},
                      InterlacedCase{"grey_alpha_sixteen_bits", kGreyAlpha, 16},
                      InterlacedCase{"rgb_sixteen_bits", kRgb, 16},
                      InterlacedCase{"rgba_sixteen_bits", kRgba, 16},
                      InterlacedCase{"grey_sixteen_bits_with_transparent_key", kGrey, 16, true}),
    [](const auto& test) { return test.param.name; });

// 64 x 64 RGB noise, so that the compressed data is long enough to cut in two.
Data noisy_file(std::uint8_t bit_depth = 8, bool interlaced = false) {
  PngRecipe recipe{64, 64, bit_depth, kRgb, {}, {}, interlaced};
  std::uint32_t state = 1;
  for (int i = 0; i < 64 * 64 * 3 * bit_depth / 8; ++i) {
    state = state * 1103515245 + 12345;
    recipe.rows.push_back(std::uint8_t(state >> 16));
  }
  return png_file(recipe);
}

Data with_change(Data file, std::size_t at, std::uint8_t value) {
  file[at] = value;
  return file;
}

Data cut(Data file, std::size_t size) {
  file.resize(size);
  return file;
}

Data tiny_grey(std::uint32_t width, std::uint32_t height) {
  return png_file({width, height, 1, kGrey, {0}, {}});
}

// The header of a 16-bit interlaced picture, which libpng's sequential interface reads, and
// image data that is no zlib stream.
Data sixteen_bit_interlaced_with_bad_data(std::uint32_t width, std::uint32_t height) {
  return assemble({width, height, 16, kRgb, {}, {}, true}, {{0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF}});
}

class PngRefusal : public ::testing::TestWithParam<testing::Refusal> {};

TEST_P(PngRefusal, GivesTheReason) { testing::expect_refused(GetParam(), decode_png); }

constexpr std::size_t kIhdrCrc = 29;  // signature 8, length 4, type 4, body 13

INSTANTIATE_TEST_SUITE_P(
    Png, PngRefusal,
    ::testing::Values(
        testing::Refusal{"empty", {}, Error::Empty},
        testing::Refusal{"seven_bytes", cut(tiny_grey(1, 1), 7), Error::Truncated},
        testing::Refusal{"bad_signature", with_change(tiny_grey(1, 1), 1, 'Q'), Error::Corrupt},
        testing::Refusal{"damaged_header_crc", with_change(tiny_grey(1, 1), kIhdrCrc, 0),
                         Error::Corrupt},
        testing::Refusal{"ends_inside_image_data", cut(noisy_file(), 6000), Error::Truncated},
        testing::Refusal{
            "damaged_compressed_data",
            assemble({64, 64, 8, kRgb, {}, {}}, {{0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF}}),
            Error::Corrupt},
        testing::Refusal{"no_image_data", assemble({}, {}), Error::Corrupt},
        // A few bytes that claim a 2 GB text chunk (the fuzz crashers check that nothing is
        // allocated for it).
        testing::Refusal{
            "chunk_longer_than_the_file",
            assemble({.chunks = {{0x7A, 0, 0, 0, 'z', 'T', 'X', 't', 'a', 'b', 'c'}}}, {}),
            Error::Truncated},
        testing::Refusal{"more_pixels_than_the_limit", tiny_grey(20000, 20000), Error::TooLarge},
        testing::Refusal{"side_beyond_libpng_limit", tiny_grey(2'000'000, 1), Error::TooLarge},
        testing::Refusal{"sixteen_bit_interlaced_ends_inside_image_data",
                         cut(noisy_file(16, true), 6000), Error::Truncated},
        testing::Refusal{"sixteen_bit_interlaced_damaged_compressed_data",
                         sixteen_bit_interlaced_with_bad_data(64, 64), Error::Corrupt},
        testing::Refusal{"sixteen_bit_interlaced_damaged_header_crc",
                         with_change(noisy_file(16, true), kIhdrCrc, 0), Error::Corrupt},
        testing::Refusal{"sixteen_bit_interlaced_more_pixels_than_the_limit",
                         sixteen_bit_interlaced_with_bad_data(20000, 20000), Error::TooLarge}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace cp::decode
