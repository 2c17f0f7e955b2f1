#include <gtest/gtest.h>

#include <cstdlib>

#include "core/decode/decode.h"
#include "refusal.h"
#include "tests/writers/bmp_writer.h"

namespace cp::decode {
namespace {

using cp::testing::bmp_file;
using cp::testing::Data;
using cp::testing::Dib;
using cp::testing::Rgb;
using Pixel = std::array<std::uint8_t, 4>;

constexpr Pixel kR{255, 0, 0, 255}, kG{0, 255, 0, 255}, kB{0, 0, 255, 255};
constexpr Pixel kW{255, 255, 255, 255}, kK{0, 0, 0, 255};
// Index 0 is red, so that a pixel left black is told apart from one given palette colour 0.
const std::vector<Rgb> kPalette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

Data rgba(std::initializer_list<Pixel> pixels) {
  Data out;
  for (const Pixel& p : pixels) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct Good {
  const char* name;
  Data file;
  int width, height;
  Data want;  // top row first
};

void PrintTo(const Good& row, std::ostream* out) { *out << row.name; }

Dib paletted(int bits, int width, int height, Data pixels) {
  Dib dib{.width = width, .height = height, .bits = static_cast<std::uint16_t>(bits)};
  dib.palette = kPalette;
  dib.colours_used = 4;
  dib.pixels = std::move(pixels);
  return dib;
}

Dib masked(std::uint32_t header, int bits, std::vector<std::uint32_t> masks, Data pixels) {
  Dib dib{.header_size = header, .width = 1, .height = 1, .bits = static_cast<std::uint16_t>(bits)};
  dib.compression = 3;
  dib.masks = std::move(masks);
  dib.pixels = std::move(pixels);
  return dib;
}

Dib full_table_with_blue_last() {
  Dib dib{.width = 1, .height = 1, .bits = 8};
  dib.palette.assign(256, {255, 0, 0});
  dib.palette[255] = {0, 0, 255};
  dib.pixels = {255, 0, 0, 0};
  return dib;
}

Dib core_header() {
  Dib dib = paletted(1, 2, 1, {0x40, 0, 0, 0});  // pixels 0, 1
  dib.header_size = 12;
  dib.palette = {{0, 0, 0}, {255, 255, 255}};
  return dib;
}

Dib rle(std::uint32_t compression, int width, int height, Data stream) {
  Dib dib = paletted(compression == 1 ? 8 : 4, width, height, std::move(stream));
  dib.compression = compression;
  return dib;
}

const Good kGood[] = {
    // Rows are stored bottom-up and padded to 4 bytes; bits run from the top of each byte.
    {"OneBitRowsPadded", bmp_file(paletted(1, 3, 2, {0xA0, 0, 0, 0, 0x40, 0, 0, 0})), 3, 2,
     rgba({kR, kG, kR, kG, kR, kG})},
    {"FourBitsHighNibbleFirst", bmp_file(paletted(4, 3, 1, {0x12, 0x30, 0, 0})), 3, 1,
     rgba({kG, kB, kW})},
    {"EightBits", bmp_file(paletted(8, 2, 1, {3, 1, 0, 0})), 2, 1, rgba({kW, kG})},
    {"TwoBits", bmp_file(paletted(2, 2, 1, {0xE0, 0, 0, 0})), 2, 1, rgba({kW, kB})},
    {"IndexPastTheTableIsBlack", bmp_file(paletted(8, 2, 1, {4, 255, 0, 0})), 2, 1, rgba({kK, kK})},
    {"ColoursUsedZeroReadsAFullTable", bmp_file(full_table_with_blue_last()), 1, 1, rgba({kB})},
    {"CoreHeaderThreeByteTable", bmp_file(core_header()), 2, 1, rgba({kK, kW})},
    {"GapBeforePixelsSkipped", bmp_file(paletted(8, 1, 1, {2, 0, 0, 0}), 7), 1, 1, rgba({kB})},
    // 5-5-5 with the spare top bit set, which is not alpha; a full channel is 255, not 248.
    {"SixteenBitsDefault",
     bmp_file(Dib{.width = 2, .bits = 16, .pixels = {0xFF, 0xFF, 0x00, 0xFC}}), 2, 1,
     rgba({kW, kR})},
    {"TwentyFourBitsPadded", bmp_file(Dib{.height = 2, .pixels = {0, 0, 255, 0, 255, 0, 0, 0}}), 1,
     2, rgba({kB, kR})},
    {"ThirtyTwoBitsFourthByteIgnored", bmp_file(Dib{.bits = 32, .pixels = {0, 0, 255, 0x7F}}), 1, 1,
     rgba({kR})},
    {"TopDownShownUpright", bmp_file(Dib{.height = -2, .pixels = {0, 0, 255, 0, 255, 0, 0, 0}}), 1,
     2, rgba({kR, kB})},
    {"LastRowPaddingMayBeMissing", bmp_file(Dib{.pixels = {0, 255, 0}}), 1, 1, rgba({kG})},
    {"BitFields565", bmp_file(masked(40, 16, {0xF800, 0x07E0, 0x001F}, {0xE0, 0x07, 0, 0})), 1, 1,
     rgba({kG})},
    {"BitFieldsInAnyOrder", bmp_file(masked(40, 32, {0xFF, 0xFF00, 0xFF0000}, {0xFF, 0, 0, 0})), 1,
     1, rgba({kR})},
    {"V5AlphaMaskIsStraightAlpha",
     bmp_file(masked(124, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {0, 0, 255, 0x80})), 1, 1,
     rgba({{255, 0, 0, 128}})},
    {"AlphaZeroEverywhereIsOpaque",
     bmp_file(masked(56, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {0, 0, 255, 0})), 1, 1,
     rgba({kR})},
    // RLE8: a run of 3, end of line, 3 pixels in absolute mode (padded to a word), end of line,
    // a delta 2 to the right, a run of 1, end of bitmap. Pixels never reached are black.
    {"Rle8EscapesAndUndefinedPixels",
     bmp_file(rle(1, 4, 3, {3, 1, 0, 0, 0, 3, 2, 3, 2, 0, 0, 0, 0, 2, 2, 0, 1, 3, 0, 1})), 4, 3,
     rgba({kK, kK, kW, kK, kB, kW, kB, kK, kG, kG, kG, kK})},
    // RLE4: a run of 3 alternating indices 1 and 2, then 3 in absolute mode (3, 1, 2).
    {"Rle4RunsAlternateNibbles", bmp_file(rle(2, 6, 1, {3, 0x12, 0, 3, 0x31, 0x20, 0, 1})), 6, 1,
     rgba({kG, kB, kG, kW, kG, kB})},
    // A run of 5 in a row of 2 is cut at the row's end, never carried into the next row.
    {"RleRunPastTheRowIsCut", bmp_file(rle(1, 2, 2, {5, 1, 0, 0, 2, 2, 0, 1})), 2, 2,
     rgba({kB, kB, kG, kG})},
};

class BmpGood : public ::testing::TestWithParam<Good> {};

TEST_P(BmpGood, DecodesToTheExpectedPixels) {
  const Good& row = GetParam();
  const Result result = decode(row.file);
  ASSERT_TRUE(std::holds_alternative<Decoded>(result))
      << "refused: " << message(std::get<Error>(result));
  const Decoded& decoded = std::get<Decoded>(result);
  EXPECT_EQ(decoded.format, Format::Bmp);
  EXPECT_EQ(decoded.still.width, row.width);
  EXPECT_EQ(decoded.still.height, row.height);
  EXPECT_EQ(decoded.still.rgba, row.want);
  bool translucent = false;
  for (std::size_t i = 3; i < row.want.size(); i += 4) translucent |= row.want[i] != 255;
  EXPECT_EQ(decoded.still.has_alpha, translucent);
}

INSTANTIATE_TEST_SUITE_P(Rows, BmpGood, ::testing::ValuesIn(kGood),
                         [](const auto& row) { return std::string(row.param.name); });

// Rows long enough for the 24-bit conversion's blocks of 16 pixels: 16 is one block exactly,
// 37 is two and a remainder of 5. Each pixel has a colour of its own, so a pixel or row out of
// place shows, and a 32-bit pixel's fourth byte is never 0 or 255.
struct Wide {
  const char* name;
  Dib dib;          // all but the pixels
  bool alpha_kept;  // the fourth byte of a 32-bit pixel is alpha, not padding
};

void PrintTo(const Wide& row, std::ostream* out) { *out << row.name; }

// Red, green, blue and the fourth byte a 32-bit pixel stores.
Pixel colour_at(int x, int y) {
  const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
  return {byte(x * 7 + y), byte(255 - x), byte(x * 13 + y * 31), byte(x * 5 + y + 1)};
}

// Stores the rows of colour_at into dib.pixels, without the last row's padding, and returns
// the picture expected, top row first.
Data store_rows(Dib& dib, bool alpha_kept) {
  const int height = std::abs(dib.height), bytes = dib.bits / 8;
  const std::size_t stride = (static_cast<std::size_t>(dib.width) * bytes + 3) / 4 * 4;
  Data want;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < dib.width; ++x) {
      const Pixel p = colour_at(x, y);
      want.insert(want.end(), {p[0], p[1], p[2], alpha_kept ? p[3] : std::uint8_t{255}});
    }
  }
  dib.pixels.assign(stride * static_cast<std::size_t>(height), 0);
  for (int i = 0; i < height; ++i) {
    const int y = dib.height < 0 ? i : height - 1 - i;
    for (int x = 0; x < dib.width; ++x) {
      const Pixel p = colour_at(x, y);
      std::uint8_t* out = dib.pixels.data() + stride * static_cast<std::size_t>(i) +
                          static_cast<std::size_t>(x * bytes);
      out[0] = p[2];
      out[1] = p[1];
      out[2] = p[0];
      if (bytes == 4) out[3] = p[3];
    }
  }
  dib.pixels.resize(dib.pixels.size() - (stride - static_cast<std::size_t>(dib.width) * bytes));
  return want;
}

const Wide kWide[] = {
    {"TwentyFourBitsBottomUp", Dib{.width = 37, .height = 3}, false},
    {"TwentyFourBitsTopDownOneBlock", Dib{.width = 16, .height = -3}, false},
    {"ThirtyTwoBitsFourthByteIgnored", Dib{.width = 37, .height = 3, .bits = 32}, false},
    {"BitFieldsWithoutAlphaIgnoreTheFourthByte",
     Dib{.width = 37,
         .height = -3,
         .bits = 32,
         .compression = 3,
         .masks = {0xFF0000, 0xFF00, 0xFF}},
     false},
    {"AlphaMaskKeepsTheFourthByte",
     Dib{.header_size = 124,
         .width = 37,
         .height = 3,
         .bits = 32,
         .compression = 3,
         .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
     true},
};

class BmpWideRows : public ::testing::TestWithParam<Wide> {};

TEST_P(BmpWideRows, EveryPixelLandsInPlace) {
  Dib dib = GetParam().dib;
  const Data want = store_rows(dib, GetParam().alpha_kept);
  // A copy holds exactly the file's bytes, so a read past its end is caught by the sanitizer.
  const Data written = bmp_file(dib);
  const Data file(written.begin(), written.end());
  const Result result = decode(file);
  ASSERT_TRUE(std::holds_alternative<Decoded>(result))
      << "refused: " << message(std::get<Error>(result));
  const Picture& picture = std::get<Decoded>(result).still;
  EXPECT_EQ(picture.width, dib.width);
  EXPECT_EQ(picture.height, std::abs(dib.height));
  EXPECT_EQ(picture.rgba, want);
  EXPECT_EQ(picture.has_alpha, GetParam().alpha_kept);
}

INSTANTIATE_TEST_SUITE_P(Rows, BmpWideRows, ::testing::ValuesIn(kWide),
                         [](const auto& row) { return std::string(row.param.name); });

Data cut(Data file, std::size_t size) {
  file.resize(size);
  return file;
}

const testing::Refusal kBad[] = {
    // 2x2 at 24 bits needs a padded row of 8 bytes and one of 6.
    {"PixelsCutShort", bmp_file(Dib{.width = 2, .height = 2, .pixels = Data(13)}),
     Error::Truncated},
    {"HeadersCutShort", cut(bmp_file(Dib{.pixels = Data(4)}), 30), Error::Truncated},
    {"ColourTableCutShort", cut(bmp_file(full_table_with_blue_last()), 60), Error::Truncated},
    {"OffsetInsideTheColourTable", bmp_file(paletted(8, 1, 1, {0, 0, 0, 0}), -4), Error::Corrupt},
    {"UnknownHeaderSize", bmp_file(Dib{.header_size = 66, .pixels = Data(4)}), Error::Corrupt},
    {"PlanesNotOne", bmp_file(Dib{.planes = 2, .pixels = Data(4)}), Error::Corrupt},
    {"ZeroWidth", bmp_file(Dib{.width = 0, .pixels = Data(4)}), Error::Corrupt},
    {"ImpossibleBitCount", bmp_file(Dib{.bits = 7, .pixels = Data(4)}), Error::Corrupt},
    {"SixtyFourBits", bmp_file(Dib{.bits = 64, .pixels = Data(8)}), Error::Unsupported},
    {"EmbeddedJpeg", bmp_file(Dib{.compression = 4, .pixels = Data(4)}), Error::Unsupported},
    {"Rle8WithFourBits", bmp_file(Dib{.bits = 4, .compression = 1, .pixels = {0, 1}}),
     Error::Corrupt},
    {"RleStreamEndsEarly", bmp_file(rle(1, 2, 2, {2, 1, 0, 0})), Error::Truncated},
    // 65536 x 4096 is 2^28 pixels, twice the limit: refused before anything is allocated.
    {"TooManyPixels", bmp_file(Dib{.width = 65536, .height = 4096, .pixels = Data(4)}),
     Error::TooLarge},
};

class BmpBad : public ::testing::TestWithParam<testing::Refusal> {};

TEST_P(BmpBad, IsRefusedWithItsReason) { testing::expect_refused(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, BmpBad, ::testing::ValuesIn(kBad),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace cp::decode
