#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "core/decode/formats.h"
#include "refusal.h"
#include "tests/writers/jpeg_writer.h"

namespace cp::decode {
namespace {

using Samples = std::vector<std::uint8_t>;
using Rgb = std::array<int, 3>;

// The recipe's defaults write at quality 100 without subsampling, so flat 8 x 8 blocks come back
// within a step or two of their samples.
using cp::testing::jpeg_file;
using cp::testing::JpegRecipe;

// Colour a fills the top-left and bottom-right 8 x 8 quadrants of a 16 x 16 picture, colour b
// the other two, so a mirrored, flipped or mis-strided picture shows.
bool in_quadrant_a(int x, int y) { return (x < 8) == (y < 8); }

Samples quadrants(const Samples& a, const Samples& b) {
  Samples samples;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Samples& colour = in_quadrant_a(x, y) ? a : b;
      samples.insert(samples.end(), colour.begin(), colour.end());
    }
  }
  return samples;
}

const Picture& picture_of(const Result& result) {
  static const Picture none;
  if (const auto* error = std::get_if<Error>(&result)) {
    ADD_FAILURE() << "decoding failed: " << message(*error);
    return none;
  }
  return std::get<Decoded>(result).still;
}

// Every pixel within tolerance of its expected colour, and opaque; reports the first miss.
void expect_pixels(const Picture& picture, const auto& expected_at, int tolerance) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* got = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
      const Rgb want = expected_at(x, y);
      for (int c = 0; c < 3; ++c) {
        if (std::abs(got[c] - want[c]) > tolerance || got[3] != 255) {
          FAIL() << "pixel (" << x << ", " << y << "): got " << int(got[0]) << ", " << int(got[1])
                 << ", " << int(got[2]) << ", alpha " << int(got[3]) << "; want " << want[0] << ", "
                 << want[1] << ", " << want[2] << ", alpha 255";
        }
      }
    }
  }
}

struct ColourCase {
  std::string name;
  JpegRecipe recipe;
  Samples a, b;  // the samples of each colour, as the recipe's input colour space has them
  Rgb want_a, want_b;
};

void PrintTo(const ColourCase& row, std::ostream* out) { *out << row.name; }

class JpegColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(JpegColour, DecodesToOpaqueRgb) {
  const ColourCase& row = GetParam();
  const Result result = decode_jpeg(jpeg_file(row.recipe, quadrants(row.a, row.b)));
  const Picture& picture = picture_of(result);
  ASSERT_EQ(picture.width, 16);
  ASSERT_EQ(picture.height, 16);
  EXPECT_FALSE(picture.has_alpha);
  expect_pixels(
      picture, [&](int x, int y) { return in_quadrant_a(x, y) ? row.want_a : row.want_b; }, 3);
}

// CMYK ink (200, 100, 50, 128) inverted the Adobe way is (55, 155, 205, 127): both are
// R = 200 * 128 / 255 and so on.
INSTANTIATE_TEST_SUITE_P(
    Jpeg, JpegColour,
    ::testing::Values(
        ColourCase{"grey",
                   {.input = JCS_GRAYSCALE, .stored = JCS_GRAYSCALE},
                   {77},
                   {200},
                   {77, 77, 77},
                   {200, 200, 200}},
        ColourCase{"ycbcr", {}, {200, 40, 90}, {10, 250, 130}, {200, 40, 90}, {10, 250, 130}},
        ColourCase{"rgb",
                   {.stored = JCS_RGB, .adobe_marker = true},
                   {200, 40, 90},
                   {10, 250, 130},
                   {200, 40, 90},
                   {10, 250, 130}},
        ColourCase{"progressive",
                   {.progressive = true},
                   {200, 40, 90},
                   {10, 250, 130},
                   {200, 40, 90},
                   {10, 250, 130}},
        ColourCase{"adobe_cmyk",
                   {.input = JCS_CMYK, .stored = JCS_CMYK, .adobe_marker = true},
                   {200, 100, 50, 128},
                   {255, 255, 255, 0},
                   {100, 50, 25},
                   {0, 0, 0}},
        ColourCase{"plain_cmyk",
                   {.input = JCS_CMYK, .stored = JCS_CMYK},
                   {55, 155, 205, 127},
                   {0, 0, 0, 0},
                   {100, 50, 25},
                   {255, 255, 255}},
        ColourCase{"adobe_ycck",
                   {.input = JCS_CMYK, .stored = JCS_YCCK, .adobe_marker = true},
                   {200, 100, 50, 128},
                   {255, 0, 255, 255},
                   {100, 50, 25},
                   {255, 0, 255}}),
    [](const auto& test) { return test.param.name; });

// Decoded at half its size (shown within 2 x 2, a sixteenth of it), each colour still fills its
// quadrant: every colour conversion takes the scaled rows.
TEST_P(JpegColour, DecodedSmallerKeepsItsColours) {
  const ColourCase& row = GetParam();
  const Result result =
      decode_jpeg_within(jpeg_file(row.recipe, quadrants(row.a, row.b)), {.width = 2, .height = 2});
  const Picture& picture = picture_of(result);
  ASSERT_EQ(picture.width, 8);
  ASSERT_EQ(picture.height, 8);
  EXPECT_EQ(std::get<Decoded>(result).own_width, 16);
  EXPECT_EQ(std::get<Decoded>(result).own_height, 16);
  expect_pixels(
      picture, [&](int x, int y) { return in_quadrant_a(x * 2, y * 2) ? row.want_a : row.want_b; },
      3);
}

struct ScaleCase {
  int width, height;  // the picture's own size
  ShownWithin shown;  // what it is shown within
  int want_width, want_height;
};

// The largest of 1/8, 1/4 and 1/2 that leaves at least four times the shown size, sides rounded
// up as libjpeg rounds them; decoded again for another display, the picture gives the same
// pixels exactly when that display gets the same scaling.
TEST(JpegScaling, DecodesAtTheLargestScalingThatLeavesFourTimesTheShownSize) {
  const ScaleCase cases[] = {
      {640, 480, {}, 640, 480},          // no display given: its own size
      {640, 480, {161, 60}, 640, 480},   // half of 640 is less than 4 x 161
      {640, 480, {80, 60}, 320, 240},    // exactly four times at 1/2
      {640, 480, {40, 30}, 160, 120},    // 1/4
      {640, 480, {20, 15}, 80, 60},      // 1/8, the smallest there is
      {641, 480, {20, 15}, 81, 60},      // a side that 8 does not divide is rounded up
      {640, 480, {1, 1}, 80, 60},        // never below 1/8
      {100, 116, {104, 120}, 100, 116},  // shown larger than it is
      // As a picture read row by row, the side divided exactly, not as libjpeg rounds it: one
      // pixel short of four times 67 at 1/2, 1/4 or 1/8 keeps the next larger scaling.
      {535, 40, {67, 1}, 535, 40},
      {536, 40, {67, 1}, 268, 20},
      {2143, 40, {67, 1}, 536, 10},
      {2144, 40, {67, 1}, 268, 5},
  };
  for (const ScaleCase& c : cases) {
    const Samples file = cp::testing::grey_jpeg(c.width, c.height);
    const Result result = decode(file, true, c.shown);
    const Picture& picture = picture_of(result);
    EXPECT_EQ(picture.width, c.want_width) << c.width << " within " << c.shown.width;
    EXPECT_EQ(picture.height, c.want_height) << c.width << " within " << c.shown.width;
    const Decoded& decoded = std::get<Decoded>(result);
    const bool scaled = c.want_width != c.width;
    EXPECT_EQ(decoded.own_width, scaled ? c.width : 0);
    EXPECT_EQ(decoded.own_height, scaled ? c.height : 0);
    EXPECT_TRUE(decoded_alike(decoded, c.shown));
    EXPECT_EQ(decoded_alike(decoded, {}), !scaled);
  }
}

std::size_t marker(const Samples& file, std::uint8_t code) {
  const std::array<std::uint8_t, 2> bytes = {0xFF, code};
  const auto found = std::search(file.begin(), file.end(), bytes.begin(), bytes.end());
  EXPECT_NE(found, file.end()) << "no marker FF " << std::hex << int(code);
  return std::size_t(found - file.begin());
}

// 8 x 256 in bands of 8 rows, alternately red and blue: enough entropy-coded data to cut in two.
Samples striped() {
  Samples samples;
  for (int y = 0; y < 256; ++y) {
    const Samples colour = (y / 8) % 2 == 0 ? Samples{255, 0, 0} : Samples{0, 0, 255};
    for (int x = 0; x < 8; ++x) samples.insert(samples.end(), colour.begin(), colour.end());
  }
  return samples;
}

TEST(Jpeg, DataEndingEarlyShowsTheDecodedPart) {
  Samples file = jpeg_file({.width = 8, .height = 256}, striped());
  const std::size_t scan = marker(file, 0xDA);
  file.resize(scan + (file.size() - scan) / 2);
  const Result result = decode_jpeg(file);
  const Picture& picture = picture_of(result);
  ASSERT_EQ(picture.width, 8);
  ASSERT_EQ(picture.height, 256);
  Picture top = picture;
  top.height = 16;  // the first red and blue bands lie well inside the data that remains
  expect_pixels(
      top,
      [](int, int y) {
        return y < 8 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
      },
      3);
}

// A valid 16 x 16 file with one change applied.
using Patch = void (*)(Samples&);

Samples patched(Patch patch) {
  Samples file = jpeg_file({}, quadrants({1, 2, 3}, {4, 5, 6}));
  patch(file);
  return file;
}

// Offsets from the start-of-frame marker: length 2, precision 4, height 5, width 7, count 9.
void set_frame_u16(Samples& file, std::size_t offset, unsigned value) {
  const std::size_t at = marker(file, 0xC0) + offset;
  file[at] = std::uint8_t(value >> 8);
  file[at + 1] = std::uint8_t(value);
}

// A progressive file whose last scan is repeated, as an attacker would to keep a decoder busy.
Samples with_repeated_last_scan(int times) {
  const Samples file = jpeg_file({.progressive = true}, quadrants({1, 2, 3}, {4, 5, 6}));
  std::size_t last_scan = 0;
  for (std::size_t at = 0; at + 1 < file.size(); ++at) {
    if (file[at] == 0xFF && file[at + 1] == 0xDA) last_scan = at;
  }
  Samples repeated(file.begin(), file.begin() + std::ptrdiff_t(last_scan));
  for (int i = 0; i < times; ++i)
    repeated.insert(repeated.end(), file.begin() + last_scan, file.end() - 2);
  repeated.insert(repeated.end(), {0xFF, 0xD9});
  return repeated;
}

class JpegRefusal : public ::testing::TestWithParam<testing::Refusal> {};

TEST_P(JpegRefusal, GivesTheReason) { testing::expect_refused(GetParam(), decode_jpeg); }

INSTANTIATE_TEST_SUITE_P(
    Jpeg, JpegRefusal,
    ::testing::Values(
        testing::Refusal{"empty", {}, Error::Empty},
        testing::Refusal{"start_marker_only", {0xFF, 0xD8}, Error::Truncated},
        testing::Refusal{"ends_inside_the_header", patched([](Samples& f) { f.resize(30); }),
                         Error::Truncated},
        testing::Refusal{"not_a_jpeg", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0}, Error::Corrupt},
        testing::Refusal{"twelve_bit_samples",
                         patched([](Samples& f) { f[marker(f, 0xC0) + 4] = 12; }),
                         Error::Unsupported},
        testing::Refusal{"zero_width", patched([](Samples& f) { set_frame_u16(f, 7, 0); }),
                         Error::Corrupt},
        testing::Refusal{"undefined_huffman_table",
                         patched([](Samples& f) { f[marker(f, 0xDA) + 6] = 0x33; }),
                         Error::Corrupt},
        testing::Refusal{"more_pixels_than_the_limit", patched([](Samples& f) {
                           set_frame_u16(f, 5, 60000);
                           set_frame_u16(f, 7, 60000);
                         }),
                         Error::TooLarge},
        testing::Refusal{"too_many_scans", with_repeated_last_scan(600), Error::Unsupported}),
    [](const auto& test) { return test.param.name; });

TEST(Jpeg, RepeatedScansBelowTheLimitStillDecode) {
  const Result result = decode_jpeg(with_repeated_last_scan(20));
  EXPECT_EQ(picture_of(result).width, 16);
}

}  // namespace
}  // namespace cp::decode
