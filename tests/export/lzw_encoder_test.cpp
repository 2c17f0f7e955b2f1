#include "core/export/lzw_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/decode/lzw.h"
#include "core/export/gif_blocks.h"
#include "gif_reading.h"

namespace cp::exporting {
namespace {

using Indices = std::vector<std::uint8_t>;

Indices random_indices(std::size_t count, int colours, unsigned seed) {
  std::mt19937 random(seed);
  Indices indices(count);
  for (auto& index : indices) index = static_cast<std::uint8_t>(random() % colours);
  return indices;
}

// Walks the sub-blocks after the code size byte: each of 1 to 255 bytes, then the terminator,
// which ends the data.
void expect_sub_blocks(const std::vector<std::uint8_t>& data) {
  std::size_t at = 1;
  while (at < data.size() && data[at] != 0) at += data[at] + 1u;
  EXPECT_EQ(at + 1, data.size()) << "the block terminator ends the data";
}

// Our decoder reads back exactly the indices, ending at the end code.
void expect_our_round_trip(LzwEncoder& encoder, const Indices& indices, int min_code_size) {
  std::vector<std::uint8_t> data;
  encoder.encode(indices, min_code_size, data);
  ASSERT_EQ(data[0], min_code_size);
  expect_sub_blocks(data);
  decode::LzwDecoder decoder;
  const auto result =
      decoder.decode(min_code_size, decode::Bytes(data).subspan(1), indices.size() + 1);
  EXPECT_EQ(result.end, decode::LzwEnd::EndCode);
  ASSERT_EQ(result.count, indices.size());
  EXPECT_TRUE(std::equal(indices.begin(), indices.end(), decoder.indices()));
}

// A GIF of the indices in a grey palette (index i is grey level i), read by stb_image.
void expect_stb_round_trip(const Indices& indices, int min_code_size, int width) {
  const int height = static_cast<int>(indices.size()) / width;
  Palette greys;
  for (int i = 0; i < 1 << min_code_size; ++i) greys.push_back(rgb(i, i, i));
  std::vector<std::uint8_t> gif;
  put_header(gif, width, height, greys);
  put_image_descriptor(gif, {0, 0, width, height}, nullptr);
  LzwEncoder().encode(indices, min_code_size, gif);
  put_trailer(gif);
  const auto read = check::read_with_stb(gif);
  ASSERT_EQ(read.frames.size(), 1u);
  const auto& rgba = read.frames[0].rgba;
  ASSERT_EQ(rgba.size(), indices.size() * 4);
  for (std::size_t i = 0; i < indices.size(); ++i)
    ASSERT_EQ(rgba[i * 4], indices[i]) << "pixel " << i;
}

TEST(LzwEncoder, RoundTripsThroughOurDecoderAndStbImage) {
  struct Case {
    std::string name;
    int min_code_size;
    Indices indices;
    int width;
  };
  Indices alternating(64 * 64);
  for (std::size_t i = 0; i < alternating.size(); ++i) alternating[i] = i % 2;
  Indices ascending(256 * 40);
  for (std::size_t i = 0; i < ascending.size(); ++i) ascending[i] = static_cast<std::uint8_t>(i);
  const Case cases[] = {
      {"one pixel of one colour", 2, {0}, 1},
      {"two colours at the smallest code size", 2, alternating, 64},
      {"a run of 300,000 pixels", 2, Indices(600 * 500, 3), 600},
      {"a table filled and cleared again and again", 8, random_indices(256 * 256, 256, 1), 256},
      {"every index of code size 8", 8, ascending, 256},
      {"16 colours, table full", 4, random_indices(300 * 100, 16, 2), 300},
  };
  LzwEncoder encoder;  // one for all, as a writer uses it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_our_round_trip(encoder, c.indices, c.min_code_size);
    expect_stb_round_trip(c.indices, c.min_code_size, c.width);
  }
}

// The end code's width depends on the table size the decoder has reached after the last code,
// so every length up to a few code-width changes is tried.
TEST(LzwEncoder, EndsRightAtEveryLength) {
  LzwEncoder encoder;
  for (std::size_t count = 0; count <= 1100; ++count) {
    SCOPED_TRACE(count);
    expect_our_round_trip(encoder, random_indices(count, 4, static_cast<unsigned>(count)), 2);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(LzwEncoder, RefusesIndicesBeyondTheCodeSize) {
  std::vector<std::uint8_t> out;
  LzwEncoder encoder;
  EXPECT_THROW(encoder.encode(Indices{0, 4}, 2, out), std::invalid_argument);
  EXPECT_THROW(encoder.encode(Indices{0}, 1, out), std::invalid_argument);
  EXPECT_THROW(encoder.encode(Indices{0}, 9, out), std::invalid_argument);
}

TEST(LzwEncoder, MinimumCodeSizeFitsThePalette) {
  const std::pair<int, int> cases[] = {{1, 2}, {2, 2}, {4, 2}, {5, 3}, {16, 4}, {17, 5}, {256, 8}};
  for (const auto& [colours, size] : cases) EXPECT_EQ(min_code_size_for(colours), size) << colours;
}

}  // namespace
}  // namespace cp::exporting
