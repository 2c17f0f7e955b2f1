// The control panel's logic that needs no window: filters, export names, the BMP file.
#include <gtest/gtest.h>

#include "core/picture/bmp_encoder.h"
#include "program/panel/file_dialog.h"
#include "program/panel/panel_actions.h"

namespace cp {
namespace {

// Reads the four bytes at `at` as a little-endian uint32, the byte order of BMP header fields, so
// bytes 4, 0, 0, 0 give 4. The top byte is widened first: a byte promotes to int, and a value of
// 128 or more shifted left by 24 does not fit in int.
std::uint32_t u32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

struct FilterCase {
  const char* name;
  const char* filter;
  std::size_t pairs;
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, FiltersSplitIntoPairsAndEndAtADoubleBar) {
  EXPECT_EQ(parse_filter(GetParam().filter).size(), GetParam().pairs);
}

// A double bar ends the list, so "A|*.a||B|*.b" gives one pair and never reads "B|*.b". An empty
// filter gives no pairs, and the trailing spaces do not add a third.
INSTANTIATE_TEST_SUITE_P(
    FileDialog, FilterTest,
    ::testing::Values(FilterCase{"Plain", "BMP图片|*.bmp", 1},
                      FilterCase{"AlreadyEnded", "BMP图片|*.bmp||", 1},
                      FilterCase{"TrailingSpaces", "JPG图片|*.jpg|BMP图片|*.bmp   ", 2},
                      FilterCase{"EndsEarly", "A|*.a||B|*.b", 1}, FilterCase{"Empty", "", 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FileDialog, TrailingSpacesLeaveThePattern) {
  EXPECT_EQ(parse_filter("JPG图片|*.jpg|BMP图片|*.bmp   ")[1].second, "*.bmp");
}

struct NameCase {
  const char* name;
  const char* chosen;
  const char* written;
};

class ExportNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ExportNameTest, TheSuffixIsAddedOnlyWhenItIsMissing) {
  EXPECT_EQ(export_name(GetParam().chosen), GetParam().written);
}

// The suffix check ignores letter case and looks only at the very end, so "a.bmp.png" still gets
// ".bmp" added.
INSTANTIATE_TEST_SUITE_P(Generate, ExportNameTest,
                         ::testing::Values(NameCase{"AnyLetterCase", "/out/a.BMP", "/out/a.BMP"},
                                           NameCase{"Missing", "/out/验证码", "/out/验证码.bmp"},
                                           NameCase{"OnlyAtTheEnd", "/out/a.bmp.png",
                                                    "/out/a.bmp.png.bmp"}),
                         [](const auto& row) { return std::string(row.param.name); });

// 54 header bytes plus one row: 3 pixel bytes padded to a multiple of 4, 58 in all. The field at
// offset 34, the image data size, is 4. The pixel is stored B, G, R, followed by one zero pad
// byte.
TEST(BmpFile, AOnePixelPictureHasOnePaddedRow) {
  const std::uint8_t rgb[] = {10, 20, 30};
  const auto file = encode_bmp24(1, 1, rgb, 3);
  ASSERT_EQ(file.size(), 58u);
  EXPECT_EQ(u32(file, 34), 4u);
  EXPECT_EQ((std::vector<std::uint8_t>(file.begin() + 54, file.end())),
            (std::vector<std::uint8_t>{30, 20, 10, 0}));
}

// Alpha is dropped: 255 and 0 alike give the same file as the bare RGB bytes.
TEST(BmpFile, ADecodedPictureGivesTheSameFileAsItsRgbBytes) {
  const decode::Picture picture{.width = 2, .height = 1, .rgba = {1, 2, 3, 255, 4, 5, 6, 0}};
  const std::uint8_t rgb[] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(encode_bmp24(picture), encode_bmp24(2, 1, rgb, 6));
}

}  // namespace
}  // namespace cp
