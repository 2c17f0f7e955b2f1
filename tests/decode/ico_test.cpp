/*
 * Checks the decoding of icon and cursor files through decode(). Each test builds a file in memory
 * with the test writers, decodes it and checks one thing: which entry is chosen, the size taken
 * from the bitmap, how the AND mask and 32-bit alpha combine, PNG entries, the format reported, or
 * why a damaged file is refused. The helpers turn a file into a Picture, failing the test on
 * refusal, pack expected pixels into RGBA bytes and overwrite little-endian fields.
 */
#include <gtest/gtest.h>

#include "core/decode/decode.h"
#include "refusal.h"
#include "tests/writers/icon_writer.h"
#include "tests/writers/png_writer.h"

namespace cp::decode {
namespace {

using cp::testing::bitmap_entry;
using cp::testing::Data;
using cp::testing::Dib;
using cp::testing::icon_file;
using cp::testing::IconEntry;
using cp::testing::libpng_file;
using cp::testing::Rgb;
using Pixel = std::array<std::uint8_t, 4>;

// A 1x1 opaque 24-bit entry of one colour.
Data solid_entry(Rgb colour) {
  // The colour is stored blue first, plus one pad byte, since a 3-byte row is padded to 4. The
  // all-zero mask row keeps the single pixel opaque.
  return bitmap_entry(Dib{}, {colour[2], colour[1], colour[0], 0}, {0, 0, 0, 0});
}

// On refusal it records a non-fatal failure and returns an empty Picture, so the caller's
// comparisons fail instead of reading a missing variant.
Picture decoded_picture(const Data& file) {
  const Result result = decode(file);
  if (const auto* error = std::get_if<Error>(&result)) {
    ADD_FAILURE() << "refused: " << message(*error);
    return {};
  }
  return std::get<Decoded>(result).still;
}

// Concatenates the pixels in order, four bytes each, top row first, as Picture::rgba holds them.
Data rgba(std::initializer_list<Pixel> pixels) {
  Data out;
  for (const Pixel& p : pixels) out.insert(out.end(), p.begin(), p.end());
  return out;
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// The colour byte 0 stands for 256 colours or more, so true-colour entries qualify too. Cursors
// choose alike.
TEST(IconEntryChoice, FirstThirtyTwoWideWithSixteenColoursElseTheLast) {
  // Each row gives directory entries as width byte, colour count and data, and the colour the one
  // decoded pixel must have.
  const struct {
    const char* name;
    std::vector<IconEntry> entries;
    Rgb want;
  } rows[] = {
      {"first that qualifies",
       {{16, 16, solid_entry(kRed)}, {32, 16, solid_entry(kGreen)}, {32, 255, solid_entry(kBlue)}},
       kGreen},
      {"true colour first, 16 colours second",
       {{32, 0, solid_entry(kRed)}, {32, 16, solid_entry(kGreen)}},
       kRed},
      {"16 colours first, true colour second",
       {{32, 16, solid_entry(kGreen)}, {32, 0, solid_entry(kRed)}},
       kGreen},
      {"fewer than 16 colours does not qualify",
       {{32, 8, solid_entry(kRed)}, {48, 0, solid_entry(kBlue)}},
       kBlue},
      {"none qualifies: the last",
       {{32, 2, solid_entry(kRed)}, {16, 0, solid_entry(kGreen)}},
       kGreen},
  };
  // Type 1 is an icon and type 2 a cursor. Every row must pick the same entry for both.
  for (const unsigned type : {1u, 2u}) {
    for (const auto& row : rows) {
      const Picture picture = decoded_picture(icon_file(row.entries, type));
      EXPECT_EQ(picture.rgba, rgba({{row.want[0], row.want[1], row.want[2], 255}}))
          << row.name << (type == 1 ? " (icon)" : " (cursor)");
    }
  }
}

TEST(IconBitmap, SizeComesFromTheBitmapHeaderWithItsHeightHalved) {
  // The directory says 16 (width byte) by 1; the bitmap is 3 by 2.
  const Data colour(24, 0), mask(8, 0);  // rows of 9 bytes padded to 12; of 1 bit padded to 4
  const Picture picture = decoded_picture(
      icon_file({{16, 0, bitmap_entry(Dib{.width = 3, .height = 2}, colour, mask)}}));
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 2);
}

TEST(IconBitmap, AndMaskMakesPixelsTransparent) {
  // 2x2 at 1 bit (black, white); rows bottom-up: colour 01 and 10, mask 01 and 00.
  Dib dib{.width = 2, .height = 2, .bits = 1};
  dib.palette = {{0, 0, 0}, {255, 255, 255}};
  // The first stored row is the bottom one: 0x40 gives black, white and 0x80 gives white, black.
  // The mask bit 0x40 clears the bottom row's white pixel.
  const Data colour = {0x40, 0, 0, 0, 0x80, 0, 0, 0}, mask = {0x40, 0, 0, 0, 0x00, 0, 0, 0};
  const Picture picture = decoded_picture(icon_file({{2, 2, bitmap_entry(dib, colour, mask)}}));
  EXPECT_EQ(picture.rgba,
            rgba({{255, 255, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 0}}));
  EXPECT_TRUE(picture.has_alpha);
}

TEST(IconBitmap, ThirtyTwoBitAlphaWinsOverTheMaskUnlessAllZero) {
  const Dib dib{.width = 2, .bits = 32};
  // In a 1-bit row 0x40 is the second pixel's bit.
  const Data mask_second = {0x40, 0, 0, 0};  // the mask says: second pixel transparent
  // Blue at alpha 128 and red at alpha 255: the alpha is used and the mask ignored.
  const Picture with_alpha = decoded_picture(
      icon_file({{2, 0, bitmap_entry(dib, {255, 0, 0, 128, 0, 0, 255, 255}, mask_second)}}));
  // The samples are stored blue, green, red, alpha, so 255, 0, 0, 128 comes back as blue at alpha
  // 128.
  EXPECT_EQ(with_alpha.rgba, rgba({{0, 0, 255, 128}, {255, 0, 0, 255}}));
  EXPECT_TRUE(with_alpha.has_alpha);
  // Alpha zero in every pixel: the mask decides.
  const Picture by_mask = decoded_picture(
      icon_file({{2, 0, bitmap_entry(dib, {255, 0, 0, 0, 0, 0, 255, 0}, mask_second)}}));
  // With every alpha zero, only the second pixel, which the mask marks, becomes transparent. The
  // first is made opaque.
  EXPECT_EQ(by_mask.rgba, rgba({{0, 0, 255, 255}, {255, 0, 0, 0}}));
}

TEST(IconBitmap, MaskThatLeavesEveryPixelOpaqueIsNoAlpha) {
  const Picture picture = decoded_picture(icon_file({{1, 0, solid_entry(kBlue)}}));
  // Every pixel keeps alpha 255, so has_alpha stays false.
  EXPECT_FALSE(picture.has_alpha);
}

TEST(IconPng, PngEntryDecodesWithItsAlpha) {
  const Data pixels = rgba({{255, 0, 0, 255}, {0, 0, 255, 64}});
  // The entry's data is a whole PNG file, 2 by 1 with 4 channels. Its pixels, alpha 64 included,
  // come back unchanged.
  const Picture picture = decoded_picture(icon_file({{2, 0, libpng_file(pixels, 2, 1, 4)}}));
  EXPECT_EQ(picture.width, 2);
  EXPECT_EQ(picture.height, 1);
  EXPECT_EQ(picture.rgba, pixels);
  EXPECT_TRUE(picture.has_alpha);
}

TEST(IconFormat, CursorsAreToldFromIcons) {
  const Result icon = decode(icon_file({{1, 0, solid_entry(kRed)}}, 1));
  const Result cursor = decode(icon_file({{1, 0, solid_entry(kRed)}}, 2));
  ASSERT_TRUE(std::holds_alternative<Decoded>(icon));
  ASSERT_TRUE(std::holds_alternative<Decoded>(cursor));
  EXPECT_EQ(std::get<Decoded>(icon).format, Format::Icon);
  EXPECT_EQ(std::get<Decoded>(cursor).format, Format::Cursor);
}

Data with_u32(Data file, std::size_t at, std::uint32_t value) {
  // Writes the lowest byte first: 1000 becomes E8 03 00 00.
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return file;
}

TEST(IconRefused, BadDirectoriesAndEntriesGiveTheirReason) {
  const Data good = icon_file({{1, 0, solid_entry(kRed)}});
  // After the 6-byte file header the first directory entry holds its data size at offset 8. The
  // entry count sits at offset 4.
  const std::size_t size_field = 6 + 8, count_field = 4;
  Data three_entries = good;
  // The count now claims three entries while the file holds only one.
  three_entries[count_field] = 3;
  Data rle = icon_file({{1, 0, bitmap_entry(Dib{.bits = 8, .compression = 1}, {1, 0, 0, 1}, {})}});
  const Dib huge{.width = 65536, .height = 4096};
  const testing::Refusal rows[] = {
      {"entry past the end of the file", with_u32(good, size_field, 1000), Error::Truncated},
      {"entry smaller than its bitmap", with_u32(good, size_field, 40), Error::Truncated},
      {"directory cut short", three_entries, Error::Truncated},
      {"AND mask missing", icon_file({{1, 0, bitmap_entry(Dib{}, {0, 0, 255, 0}, {})}}),
       Error::Truncated},
      {"run-length coded bitmap", rle, Error::Unsupported},
      {"too many pixels", icon_file({{0, 0, bitmap_entry(huge, {}, {})}}), Error::TooLarge},
  };
  testing::expect_refusals(rows);
}

}  // namespace
}  // namespace cp::decode
