#include <gtest/gtest.h>

#include "core/decode/decode.h"
#include "refusal.h"
#include "tests/writers/pcx_writer.h"

namespace cp::decode {
namespace {

using cp::testing::Data;
using cp::testing::Pcx;
using cp::testing::pcx_file;
using cp::testing::Rgb;
using Pixel = std::array<std::uint8_t, 4>;

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

Data rgba(std::initializer_list<Rgb> pixels) {
  Data out;
  for (const Rgb& p : pixels) out.insert(out.end(), {p[0], p[1], p[2], 255});
  return out;
}

// Indices 1, 2 and 3 are red, green and blue.
const std::vector<Rgb> kBlock = {{0, 0, 0}, kRed, kGreen, kBlue};

std::vector<Rgb> header_palette_with(std::size_t index, Rgb colour, std::size_t other, Rgb second) {
  std::vector<Rgb> palette(16, Rgb{9, 9, 9});
  palette[index] = colour;
  palette[other] = second;
  return palette;
}

struct Good {
  const char* name;
  Pcx pcx;
  Data want;  // top row first
};

void PrintTo(const Good& row, std::ostream* out) { *out << row.name; }

const Good kGood[] = {
    // Bits 101 of a 3-pixel row; the header's colours play no part in black and white.
    {"BlackAndWhite",
     {.bits = 1, .x_max = 2, .header_palette = {kRed, kGreen}, .data = {0xA0, 0x00}},
     rgba({{255, 255, 255}, {0, 0, 0}, {255, 255, 255}})},
    // Planes 0 to 3 hold bits 0 to 3 of the index: 1010 gives 5, 0110 gives 6.
    {"FourPlanesIndexTheHeaderPalette",
     {.bits = 1,
      .x_max = 1,
      .header_palette = header_palette_with(5, kGreen, 6, kBlue),
      .planes = 4,
      .bytes_per_line = 1,
      .data = {0x80, 0x40, 0xC1, 0xC0, 0xC1, 0x00}},
     rgba({kGreen, kBlue})},
    {"EmptyHeaderPaletteGivesEgaColours",
     {.bits = 1,
      .x_max = 1,
      .planes = 4,
      .bytes_per_line = 1,
      .data = {0x80, 0x40, 0xC1, 0xC0, 0x00}},
     rgba({{170, 0, 170}, {170, 85, 0}})},
    {"ThreePlanesOfOneBit",
     {.bits = 1,
      .x_max = 1,
      .header_palette = header_palette_with(5, kGreen, 6, kBlue),
      .planes = 3,
      .bytes_per_line = 1,
      .data = {0x80, 0x40, 0xC1, 0xC0}},
     rgba({kGreen, kBlue})},
    {"Indexed256FromThePaletteBlock",
     {.x_max = 1, .data = {0xC2, 3}, .palette = kBlock},
     rgba({kBlue, kBlue})},
    // No 0C marker: no palette to be found, so the indices are grey levels.
    {"Indexed256WithoutPaletteIsGrey",
     {.x_max = 1, .data = {5, 0x80}},
     rgba({{5, 5, 5}, {128, 128, 128}})},
    // Red, green and blue planes of a line each; 255 is above C0, so it is a run of one (C1 FF).
    {"TrueColourThreePlanes",
     {.x_max = 1, .planes = 3, .data = {0xC1, 255, 0, 0, 0xC1, 255, 0, 0}},
     rgba({kRed, kGreen})},
    // A run of 3 in a line of 2: the third is dropped, the next line starts afresh.
    {"RunOverrunningTheLineIsCut",
     {.x_max = 1, .y_max = 1, .data = {0xC3, 1, 2, 3}, .palette = kBlock},
     rgba({kRed, kRed, kGreen, kBlue})},
    {"RunOfZeroWritesNothing",
     {.x_max = 1, .data = {0xC0, 3, 1, 2}, .palette = kBlock},
     rgba({kRed, kGreen})},
    // Bytes per line beyond the width are padding; the window need not start at 0.
    {"WindowAndPadding",
     {.x_min = 4,
      .y_min = 7,
      .x_max = 5,
      .y_max = 7,
      .bytes_per_line = 4,
      .data = {1, 2, 3, 3},
      .palette = kBlock},
     rgba({kRed, kGreen})},
};

class PcxGood : public ::testing::TestWithParam<Good> {};

TEST_P(PcxGood, DecodesToTheExpectedPixels) {
  const Result result = decode(pcx_file(GetParam().pcx));
  ASSERT_TRUE(std::holds_alternative<Decoded>(result))
      << "refused: " << message(std::get<Error>(result));
  const Picture& picture = std::get<Decoded>(result).still;
  EXPECT_EQ(picture.rgba, GetParam().want);
  EXPECT_EQ(picture.width * picture.height * 4, static_cast<int>(GetParam().want.size()));
  EXPECT_FALSE(picture.has_alpha);
}

INSTANTIATE_TEST_SUITE_P(Rows, PcxGood, ::testing::ValuesIn(kGood),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PcxRefused, BadFilesGiveTheirReason) {
  Data header_only = pcx_file({.x_max = 1});
  const testing::Refusal rows[] = {
      {"nothing after the 128-byte header", header_only, Error::Truncated},
      {"window maximum below its minimum", pcx_file({.x_min = 2, .x_max = 1, .data = {1, 1}}),
       Error::Corrupt},
      {"bytes per line too few for the width",
       pcx_file({.bits = 1, .x_max = 8, .bytes_per_line = 1, .data = {0, 0}}), Error::Corrupt},
      {"data ends before the last line", pcx_file({.x_max = 1, .y_max = 1, .data = {1, 2, 3}}),
       Error::Truncated},
      {"far too little data even for the longest runs",
       pcx_file({.x_max = 999, .y_max = 999, .bytes_per_line = 1000, .data = {0xFF, 1}}),
       Error::Truncated},
      {"two planes of 8 bits", pcx_file({.planes = 2, .data = {1, 1, 1, 1}}), Error::Unsupported},
      {"too many pixels",
       pcx_file({.x_max = 65534, .y_max = 65535, .bytes_per_line = 65535, .data = {1}}),
       Error::TooLarge},
  };
  testing::expect_refusals(rows);
}

}  // namespace
}  // namespace cp::decode
