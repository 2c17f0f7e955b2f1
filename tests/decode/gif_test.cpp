#include <gtest/gtest.h>

#include <string>

#include "core/decode/formats.h"
#include "core/decode/lzw.h"
#include "refusal.h"
#include "tests/writers/code_writer.h"
#include "tests/writers/gif_builder.h"
#include "tests/writers/lzw_encoder.h"

namespace cp::decode {
namespace {

using cp::testing::CodeWriter;
using cp::testing::GifBuilder;
using cp::testing::ImageOptions;
using cp::testing::Rgb;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
const std::vector<Rgb> kPalette{kRed, kGreen, kBlue, kWhite};

// Pixels as 0xRRGGBBAA, so that a failure prints a readable colour.
constexpr std::uint32_t kRedPixel = 0xFF0000FF;
constexpr std::uint32_t kGreenPixel = 0x00FF00FF;
constexpr std::uint32_t kBluePixel = 0x0000FFFF;
constexpr std::uint32_t kWhitePixel = 0xFFFFFFFF;
constexpr std::uint32_t kBlackPixel = 0x000000FF;
constexpr std::uint32_t kClear = 0;

constexpr std::uint32_t kNoPixel = 0xBAD0BAD0;  // the picture has no such pixel

std::uint32_t pixel(const Picture& picture, int x, int y) {
  if (x >= picture.width || y >= picture.height) return kNoPixel;
  const std::uint8_t* p = picture.rgba.data() + (std::size_t(y) * picture.width + x) * 4;
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::vector<std::uint32_t> pixels(const Picture& picture) {
  std::vector<std::uint32_t> all;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) all.push_back(pixel(picture, x, y));
  }
  return all;
}

// Names a parameterised test after its row.
template <typename Row>
std::string row_name(const ::testing::TestParamInfo<Row>& row) {
  return row.param.name;
}

Decoded decoded_gif(const std::vector<std::uint8_t>& bytes, bool animate = true) {
  Result result = decode_gif(bytes, animate);
  if (auto* error = std::get_if<Error>(&result)) {
    ADD_FAILURE() << "refused: " << message(*error);
    return {};
  }
  return std::move(std::get<Decoded>(result));
}

// ---- LZW --------------------------------------------------------------------------------

std::vector<std::uint8_t> decode_lzw(int min_code_size, const std::vector<std::uint8_t>& data,
                                     std::size_t max_count, LzwEnd* end = nullptr,
                                     std::size_t block_size = 255) {
  LzwDecoder decoder;
  const auto blocks = cp::testing::sub_blocks(data, block_size);
  const LzwResult result = decoder.decode(min_code_size, blocks, max_count);
  if (end) *end = result.end;
  return {decoder.indices(), decoder.indices() + result.count};
}

// Indices that make long strings and many distinct ones, so that a stream of them passes every
// code width up to 12 bits and fills the table.
std::vector<std::uint8_t> busy_indices(std::size_t count, unsigned colours) {
  std::vector<std::uint8_t> indices(count);
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1103515245 + 12345;
    indices[i] = static_cast<std::uint8_t>((i / 7 + (state >> 16) % 3) % colours);
  }
  return indices;
}

struct RoundTrip {
  const char* name;
  int min_code_size;
  unsigned colours;
  bool clear_when_full;
  std::size_t block_size = 255;  // of the data sub-blocks
};

class LzwRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(LzwRoundTrip, decodes_what_the_encoder_wrote) {
  const RoundTrip& trip = GetParam();
  const auto indices = busy_indices(200000, trip.colours);
  const auto data = cp::testing::lzw_encode(indices, trip.min_code_size, {trip.clear_when_full});
  LzwEnd end;
  EXPECT_EQ(decode_lzw(trip.min_code_size, data, indices.size() + 10, &end, trip.block_size),
            indices);
  EXPECT_EQ(end, LzwEnd::EndCode);
}

INSTANTIATE_TEST_SUITE_P(
    Gif, LzwRoundTrip,
    ::testing::Values(RoundTrip{"two_colours", 2, 2, true},
                      RoundTrip{"sixteen_colours", 4, 16, true},
                      RoundTrip{"all_colours", 8, 256, true},
                      RoundTrip{"code_size_11_as_written_by_some_encoders", 11, 16, true},
                      // A full table with no clear after it: codes stay 12 bits, nothing is added.
                      RoundTrip{"full_table_without_clear", 2, 4, false},
                      RoundTrip{"full_table_without_clear_all_colours", 8, 256, false},
                      // Codes straddle sub-blocks all the time.
                      RoundTrip{"one_byte_sub_blocks", 8, 256, true, 1},
                      RoundTrip{"seven_byte_sub_blocks", 4, 16, true, 7}),
    row_name<RoundTrip>);

struct Code {
  unsigned value;
  int width;
};

struct CodeCase {
  const char* name;
  int min_code_size;
  std::vector<Code> codes;
  std::size_t max_count;
  std::vector<std::uint8_t> want;
  LzwEnd want_end;
};

std::vector<std::uint8_t> pack(const std::vector<Code>& codes) {
  CodeWriter writer;
  for (const Code& code : codes) writer.put(code.value, code.width);
  return writer.finish();
}

class LzwCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(LzwCodes, decodes_to) {
  const CodeCase& c = GetParam();
  LzwEnd end;
  EXPECT_EQ(decode_lzw(c.min_code_size, pack(c.codes), c.max_count, &end), c.want);
  EXPECT_EQ(end, c.want_end);
}

// Minimum code size 2: 4 is clear, 5 is end, new codes from 6; codes start 3 bits wide and
// widen when the table reaches 8 entries.
INSTANTIATE_TEST_SUITE_P(
    Gif, LzwCodes,
    ::testing::Values(
        // 0 and 1 define 6 (= 0 1), 2 defines 7 (= 1 2): the table holds 8, so the next code
        // (6) and the end code are 4 bits wide.
        CodeCase{"widens_when_the_table_reaches_a_power_of_two",
                 2,
                 {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {6, 4}, {5, 4}},
                 10,
                 {0, 1, 2, 0, 1},
                 LzwEnd::EndCode},
        CodeCase{"code_being_defined",
                 2,
                 {{4, 3}, {1, 3}, {6, 3}, {5, 3}},
                 10,
                 {1, 1, 1},
                 LzwEnd::EndCode},
        CodeCase{"clear_resets_width_and_table",
                 2,
                 {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {4, 4}, {3, 3}, {6, 3}, {5, 3}},
                 10,
                 {0, 1, 2, 3, 3, 3},
                 LzwEnd::EndCode},
        CodeCase{"no_clear_at_the_start", 2, {{1, 3}, {1, 3}, {5, 3}}, 10, {1, 1}, LzwEnd::EndCode},
        CodeCase{"double_clear", 2, {{4, 3}, {4, 3}, {2, 3}, {5, 3}}, 10, {2}, LzwEnd::EndCode},
        // Four 4-bit codes fill two bytes, so no padding bits follow them.
        CodeCase{"missing_end_code",
                 3,
                 {{8, 4}, {1, 4}, {2, 4}, {3, 4}},
                 10,
                 {1, 2, 3},
                 LzwEnd::DataEnded},
        CodeCase{"code_past_the_table_keeps_what_came_before",
                 2,
                 {{4, 3}, {1, 3}, {7, 3}, {0, 3}},
                 10,
                 {1},
                 LzwEnd::BadCode},
        CodeCase{"first_code_is_not_a_literal", 2, {{4, 3}, {6, 3}}, 10, {}, LzwEnd::BadCode},
        CodeCase{"more_pixels_than_the_image_has",
                 2,
                 {{4, 3}, {1, 3}, {6, 3}, {5, 3}},
                 2,
                 {1, 1},
                 LzwEnd::Full},
        CodeCase{"code_size_above_11", 12, {{4096, 13}}, 10, {}, LzwEnd::BadCodeSize},
        CodeCase{"code_size_below_2", 1, {{2, 2}}, 10, {}, LzwEnd::BadCodeSize}),
    row_name<CodeCase>);

// ---- Still pictures -----------------------------------------------------------------------

// A little of every colour, so that an LZW stream of them has strings of several lengths.
std::vector<std::uint8_t> testing_indices(std::size_t count) {
  std::vector<std::uint8_t> indices(count);
  for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint8_t>((i * i / 3) % 4);
  return indices;
}

TEST(Gif, single_image_is_a_still_placed_on_its_screen) {
  // A 2x1 image at (1, 1) of a 3x2 screen: the rest of the screen stays transparent.
  GifBuilder gif(3, 2, kPalette);
  gif.image(1, 1, 2, 1, {1, 2}).trailer();
  const Decoded decoded = decoded_gif(gif.bytes());
  EXPECT_EQ(decoded.format, Format::Gif);
  EXPECT_EQ(decoded.animation, nullptr);
  EXPECT_EQ(pixels(decoded.still),
            (std::vector<std::uint32_t>{kClear, kClear, kClear, kClear, kGreenPixel, kBluePixel}));
  EXPECT_TRUE(decoded.still.has_alpha);
}

TEST(Gif, image_covering_the_screen_is_opaque) {
  GifBuilder gif(2, 1, kPalette);
  gif.image(0, 0, 2, 1, {0, 3}).trailer();
  const Decoded decoded = decoded_gif(gif.bytes());
  EXPECT_EQ(pixels(decoded.still), (std::vector<std::uint32_t>{kRedPixel, kWhitePixel}));
  EXPECT_FALSE(decoded.still.has_alpha);
}

TEST(Gif, several_images_without_animation_give_the_first_composition) {
  GifBuilder gif(1, 1, kPalette);
  gif.image(0, 0, 1, 1, {0}).image(0, 0, 1, 1, {1}).trailer();
  const Decoded decoded = decoded_gif(gif.bytes(), false);
  EXPECT_EQ(decoded.animation, nullptr);
  EXPECT_EQ(pixel(decoded.still, 0, 0), kRedPixel);
}

TEST(Gif, interlaced_rows_arrive_in_the_four_passes) {
  // Stored row n holds colour n; the image rows must come out in the order of GIF89a
  // Appendix E: every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
  std::vector<Rgb> palette;
  for (int n = 0; n < 16; ++n) palette.push_back(Rgb{std::uint8_t(n), 0, 0});
  const std::vector<std::vector<int>> stored_rows{
      {0}, {0, 1}, {0, 2, 1}, {0, 4, 2, 1, 3}, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}};
  for (const auto& rows : stored_rows) {
    const int height = static_cast<int>(rows.size());
    std::vector<std::uint8_t> indices;
    for (int n = 0; n < height; ++n) indices.insert(indices.end(), 2, std::uint8_t(n));
    GifBuilder gif(2, height, palette);
    gif.image(0, 0, 2, height, indices, ImageOptions{.interlaced = true, .local_palette = {}})
        .trailer();
    const Decoded decoded = decoded_gif(gif.bytes());
    for (int n = 0; n < height; ++n) {
      EXPECT_EQ(pixel(decoded.still, 1, rows[n]), std::uint32_t(n) << 24 | 0xFF)
          << "height " << height << ", stored row " << n;
    }
  }
}

TEST(Gif, image_reaching_past_the_screen_is_clipped) {
  // A 3x2 image at (1, 1) of a 2x2 screen: only its top-left pixel is on the screen.
  GifBuilder gif(2, 2, kPalette);
  gif.image(1, 1, 3, 2, {0, 1, 2, 3, 3, 3}).trailer();
  EXPECT_EQ(pixels(decoded_gif(gif.bytes()).still),
            (std::vector<std::uint32_t>{kClear, kClear, kClear, kRedPixel}));

  GifBuilder outside(2, 2, kPalette);
  outside.image(2, 0, 1, 1, {0}).trailer();
  EXPECT_EQ(pixels(decoded_gif(outside.bytes()).still), std::vector<std::uint32_t>(4, kClear));
}

TEST(Gif, local_colour_table_wins_over_the_global_one) {
  GifBuilder gif(2, 1, kPalette);
  gif.image(0, 0, 1, 1, {0})
      .image(1, 0, 1, 1, {0}, ImageOptions{.local_palette = {kBlue}})
      .trailer();
  EXPECT_EQ(pixels(decoded_gif(gif.bytes(), false).still),
            (std::vector<std::uint32_t>{kRedPixel, kClear}));
  const Decoded animated = decoded_gif(gif.bytes());
  animated.animation->advance();
  animated.animation->advance();
  EXPECT_EQ(pixels(animated.animation->composition()),
            (std::vector<std::uint32_t>{kRedPixel, kBluePixel}));
}

TEST(Gif, index_past_the_colour_table_is_black) {
  GifBuilder gif(2, 1, {kRed, kGreen});
  gif.image(0, 0, 2, 1, {1, 3}).trailer();
  EXPECT_EQ(pixels(decoded_gif(gif.bytes()).still),
            (std::vector<std::uint32_t>{kGreenPixel, kBlackPixel}));

  GifBuilder no_table(1, 1, {});
  no_table.image(0, 0, 1, 1, {1}).trailer();
  EXPECT_EQ(pixel(decoded_gif(no_table.bytes()).still, 0, 0), kBlackPixel);
}

TEST(Gif, bad_code_keeps_the_pixels_decoded_before_it) {
  // Code size 3: codes 1, 2, then 15 (the table ends at 10) in a 2x2 image.
  GifBuilder gif(2, 2, kPalette);
  gif.image_data(0, 0, 2, 2, 3, pack({{8, 4}, {1, 4}, {2, 4}, {15, 4}, {0, 4}})).trailer();
  EXPECT_EQ(pixels(decoded_gif(gif.bytes()).still),
            (std::vector<std::uint32_t>{kGreenPixel, kBluePixel, kClear, kClear}));
}

TEST(Gif, data_cut_short_draws_what_is_there) {
  GifBuilder gif(2, 1, kPalette);
  gif.image(0, 0, 2, 1, {2, 2});
  std::vector<std::uint8_t> bytes = gif.bytes();
  bytes.resize(bytes.size() - 2);  // drops the block terminator and the last data byte
  const Decoded decoded = decoded_gif(bytes);
  EXPECT_EQ(pixel(decoded.still, 0, 0), kBluePixel);
}

TEST(Gif, every_cut_of_a_stream_decodes_or_is_refused) {
  // Cut anywhere, even right after a sub-block's length byte, the stream must decode as far
  // as it goes or be refused, and play without reading past its end.
  GifBuilder gif(8, 8, kPalette);
  gif.extension(0xFF, {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'});
  gif.control(2, 5, 1).image(0, 0, 8, 8, testing_indices(64));
  gif.control(3, 5).image(2, 2, 4, 4, testing_indices(16),
                          ImageOptions{.interlaced = true, .local_palette = kPalette});
  gif.trailer();
  const std::vector<std::uint8_t>& whole = gif.bytes();
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + size);
    const Result result = decode_gif(cut, true);
    if (const auto* decoded = std::get_if<Decoded>(&result); decoded && decoded->animation) {
      for (int i = 0; i < 4; ++i) decoded->animation->advance();
    }
  }
}

TEST(Gif, extensions_are_skipped) {
  GifBuilder gif(1, 1, kPalette);
  gif.extension(0xFE, {'h', 'i'})                                                // comment
      .extension(0xFF, {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'})  // application
      .extension(0x2A, {1, 2, 3})                                                // unknown label
      .control(0, 0, 0)  // belongs to the plain text after it, not to the image
      .extension(0x01, std::vector<std::uint8_t>(12, 0))  // plain text
      .image(0, 0, 1, 1, {0})
      .trailer();
  EXPECT_EQ(pixel(decoded_gif(gif.bytes()).still, 0, 0), kRedPixel);
}

TEST(Gif, trailer_or_zero_byte_ends_the_stream) {
  for (const std::uint8_t end : {std::uint8_t{0x3B}, std::uint8_t{0x00}}) {
    GifBuilder gif(1, 1, kPalette);
    gif.image(0, 0, 1, 1, {0}).raw({end}).image(0, 0, 1, 1, {1}).trailer();
    const Decoded decoded = decoded_gif(gif.bytes());
    EXPECT_EQ(decoded.animation, nullptr) << "after byte " << int(end);
    EXPECT_EQ(pixel(decoded.still, 0, 0), kRedPixel) << "after byte " << int(end);
  }
}

TEST(Gif, stream_without_images_is_a_transparent_screen) {
  GifBuilder gif(2, 1, kPalette);
  gif.extension(0xFE, {'x'}).trailer();
  const Decoded decoded = decoded_gif(gif.bytes());
  EXPECT_EQ(pixels(decoded.still), std::vector<std::uint32_t>(2, kClear));
  EXPECT_EQ(decoded.animation, nullptr);
}

std::vector<std::uint8_t> screen(int width, int height) {
  return GifBuilder(width, height, kPalette).image(0, 0, 1, 1, {0}).trailer().bytes();
}

std::vector<std::uint8_t> lone_image(int min_code_size, const std::vector<std::uint8_t>& data) {
  return GifBuilder(1, 1, kPalette).image_data(0, 0, 1, 1, min_code_size, data).trailer().bytes();
}

using testing::Refusal;

class GifRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(GifRefusal, refuses) {
  testing::expect_refused(GetParam(), [](Bytes bytes) { return decode_gif(bytes, true); });
}

INSTANTIATE_TEST_SUITE_P(
    Gif, GifRefusal,
    ::testing::Values(
        Refusal{"other_signature",
                {'G', 'I', 'F', '8', '8', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B},
                Error::NotRecognised},
        Refusal{
            "only_13_bytes", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, Error::Truncated},
        Refusal{"colour_table_cut_short",
                {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x81, 0, 0, 1, 2, 3, 4},
                Error::Truncated},
        Refusal{"zero_width", screen(0, 1), Error::Corrupt},
        Refusal{"zero_height", screen(1, 0), Error::Corrupt},
        Refusal{"screen_past_the_pixel_limit", screen(65535, 65535), Error::TooLarge},
        Refusal{"image_past_the_pixel_limit",
                GifBuilder(1, 1, kPalette).image_data(0, 0, 65535, 65535, 2, {}).trailer().bytes(),
                Error::TooLarge},
        // A lone image that decodes to nothing: the box keeps its old picture instead.
        Refusal{"lone_image_with_a_bad_first_code", lone_image(2, pack({{4, 3}, {7, 3}})),
                Error::Corrupt},
        Refusal{"lone_image_with_code_size_12", lone_image(12, {0x00, 0x10}), Error::Corrupt},
        Refusal{"lone_image_without_data", lone_image(2, {}), Error::Truncated}),
    row_name<Refusal>);

// ---- Animation ----------------------------------------------------------------------------

TEST(GifAnimation, first_advance_shows_the_first_image_for_its_delay) {
  GifBuilder gif(1, 1, kPalette);
  gif.control(0, 7)
      .image(0, 0, 1, 1, {0})
      .control(0, 0)
      .image(0, 0, 1, 1, {1})
      .image(0, 0, 1, 1, {2})
      .trailer();
  const Decoded decoded = decoded_gif(gif.bytes());
  ASSERT_NE(decoded.animation, nullptr);
  Animation& animation = *decoded.animation;
  EXPECT_EQ(pixel(decoded.still, 0, 0), kRedPixel);
  EXPECT_EQ(pixel(animation.composition(), 0, 0), kRedPixel);
  EXPECT_EQ(animation.width(), 1);
  EXPECT_EQ(animation.height(), 1);
  // Delays in hundredths of a second; 0 and a missing control play at 50 ms.
  const std::vector<std::pair<int, std::uint32_t>> want{
      {70, kRedPixel}, {50, kGreenPixel}, {50, kBluePixel}, {70, kRedPixel}, {50, kGreenPixel}};
  for (const auto& [delay, colour] : want) {
    EXPECT_EQ(animation.advance(), delay);
    EXPECT_EQ(pixel(animation.composition(), 0, 0), colour);
  }
}

struct DisposalCase {
  const char* name;
  int disposal;                     // of the middle image
  std::vector<std::uint32_t> want;  // after the third image
};

class GifDisposal : public ::testing::TestWithParam<DisposalCase> {};

// A red 2x1 background image, then a 2x1 image (green, transparent) with the disposal under
// test, then a 1x1 blue image at (1, 0).
TEST_P(GifDisposal, disposes_before_the_next_image) {
  GifBuilder gif(2, 1, kPalette);
  gif.control(1, 1).image(0, 0, 2, 1, {0, 0});
  gif.control(GetParam().disposal, 1, 3).image(0, 0, 2, 1, {1, 3});
  gif.control(1, 1).image(1, 0, 1, 1, {2}).trailer();
  const Decoded decoded = decoded_gif(gif.bytes());
  Animation& animation = *decoded.animation;
  animation.advance();
  animation.advance();
  EXPECT_EQ(pixels(animation.composition()), (std::vector<std::uint32_t>{kGreenPixel, kRedPixel}))
      << "the transparent index leaves the red beneath";
  animation.advance();
  EXPECT_EQ(pixels(animation.composition()), GetParam().want);
}

// Restoring to the background and to the previous state are played alike: the area returns
// to what it was before the image, here the red image beneath it.
INSTANTIATE_TEST_SUITE_P(
    Gif, GifDisposal,
    ::testing::Values(DisposalCase{"none", 0, {kGreenPixel, kBluePixel}},
                      DisposalCase{"keep", 1, {kGreenPixel, kBluePixel}},
                      DisposalCase{"restore_background", 2, {kRedPixel, kBluePixel}},
                      DisposalCase{"restore_previous", 3, {kRedPixel, kBluePixel}}),
    row_name<DisposalCase>);

TEST(GifAnimation, restore_on_the_first_image_returns_to_transparent) {
  GifBuilder gif(2, 1, kPalette);
  gif.control(2, 1).image(0, 0, 1, 1, {0}).control(1, 1).image(1, 0, 1, 1, {1}).trailer();
  const Decoded decoded = decoded_gif(gif.bytes());
  EXPECT_TRUE(decoded.still.has_alpha);
  decoded.animation->advance();
  decoded.animation->advance();
  EXPECT_EQ(pixels(decoded.animation->composition()),
            (std::vector<std::uint32_t>{kClear, kGreenPixel}));
  EXPECT_TRUE(decoded.animation->composition().has_alpha);
  // Looping draws the first image again over what is left.
  decoded.animation->advance();
  EXPECT_EQ(pixels(decoded.animation->composition()),
            (std::vector<std::uint32_t>{kRedPixel, kGreenPixel}));
  EXPECT_FALSE(decoded.animation->composition().has_alpha);
}

TEST(GifAnimation, empty_images_cost_one_image_per_advance) {
  // Thousands of images without pixels: each advance handles one of them and returns.
  GifBuilder gif(1, 1, kPalette);
  for (int i = 0; i < 5000; ++i) gif.image_data(0, 0, 0, 0, 2, {});
  gif.trailer();
  const Decoded decoded = decoded_gif(gif.bytes());
  ASSERT_NE(decoded.animation, nullptr);
  for (int i = 0; i < 12000; ++i) ASSERT_EQ(decoded.animation->advance(), 50);
  EXPECT_EQ(pixel(decoded.animation->composition(), 0, 0), kClear);
}

TEST(GifAnimation, keeps_its_own_copy_of_the_stream) {
  GifBuilder gif(1, 1, kPalette);
  gif.image(0, 0, 1, 1, {0}).image(0, 0, 1, 1, {1}).trailer();
  std::vector<std::uint8_t> bytes = gif.bytes();
  const Decoded decoded = decoded_gif(bytes);
  std::fill(bytes.begin(), bytes.end(), 0);
  decoded.animation->advance();
  decoded.animation->advance();
  EXPECT_EQ(pixel(decoded.animation->composition(), 0, 0), kGreenPixel);
}

}  // namespace
}  // namespace cp::decode
