// Every embedded picture has the format, colour type and pixel size that its window
// declares, and decodes completely with the reference decoders.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <ostream>
#include <string>

#include "picture_files.h"
#include "program/assets/assets.h"

namespace {

using namespace asset_test;

enum class Kind { PngRgb, PngRgba, BaselineJpeg };

struct Expected {
  const cp::assets::Asset* asset;
  Kind kind;
  int width, height;
};

const Expected kPictures[] = {
    {&cp::assets::background_png, Kind::PngRgba, 825, 562},
    {&cp::assets::slot2_png, Kind::PngRgb, 372, 494},
    {&cp::assets::slot3_jpg, Kind::BaselineJpeg, 876, 1024},
    {&cp::assets::slot4_jpg, Kind::BaselineJpeg, 440, 409},
    {&cp::assets::slot5_jpg, Kind::BaselineJpeg, 800, 800},
    {&cp::assets::slot6_jpg, Kind::BaselineJpeg, 410, 550},
    {&cp::assets::slot7_jpg, Kind::BaselineJpeg, 1024, 683},
    {&cp::assets::slot8_jpg, Kind::BaselineJpeg, 215, 220},
    {&cp::assets::slot9_jpg, Kind::BaselineJpeg, 313, 375},
    {&cp::assets::support_qr_png, Kind::PngRgba, 256, 256},
    {&cp::assets::support_cartoon_jpg, Kind::BaselineJpeg, 100, 116},
};

void PrintTo(const Expected& expected, std::ostream* out) { *out << expected.asset->name; }

class EmbeddedPicture : public testing::TestWithParam<Expected> {};

void expect_png(Bytes file, const Expected& expected) {
  const auto header = read_png_header(file);
  ASSERT_TRUE(header) << "libpng cannot read the header";
  EXPECT_EQ(header->width, std::uint32_t(expected.width));
  EXPECT_EQ(header->height, std::uint32_t(expected.height));
  EXPECT_EQ(header->bit_depth, 8);
  EXPECT_EQ(header->colour_type,
            expected.kind == Kind::PngRgba ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB);
  EXPECT_TRUE(decode_png(file)) << "libpng cannot decode the pixels";
}

void expect_baseline_jpeg(Bytes file, const Expected& expected) {
  const auto frames = jpeg_frames(file);
  ASSERT_EQ(frames.size(), 1u) << "want exactly one frame header before the scan";
  EXPECT_EQ(frames[0].marker, 0xC0) << "not baseline (SOF0)";
  EXPECT_EQ(frames[0].width, expected.width);
  EXPECT_EQ(frames[0].height, expected.height);
  EXPECT_EQ(frames[0].components, 3);
  EXPECT_TRUE(jpeg_decodes(file)) << "libjpeg reports an error or corrupt data";
}

TEST_P(EmbeddedPicture, HasItsDeclaredFormatAndSize) {
  const Expected& expected = GetParam();
  const auto file = expected.asset->bytes;
  ASSERT_FALSE(file.empty()) << expected.asset->name << " is empty";
  if (expected.kind == Kind::BaselineJpeg) {
    expect_baseline_jpeg(file, expected);
  } else {
    expect_png(file, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Assets, EmbeddedPicture, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Expected>& row) {
                           std::string name(row.param.asset->name);
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A picture added to the embedded list gets its expectations here too.
TEST(EmbeddedPictures, AreEachExpectedOnce) {
  for (const cp::assets::Asset* asset : cp::assets::kAll) {
    EXPECT_EQ(std::count_if(std::begin(kPictures), std::end(kPictures),
                            [&](const Expected& e) { return e.asset == asset; }),
              1)
        << asset->name;
  }
  EXPECT_EQ(std::size(kPictures), cp::assets::kAll.size());
}

// The Exif block of slot7.jpg holds two previews of the picture: the thumbnail of IFD1 and
// the larger one of the SubIFD. Each must be a complete baseline JPEG of the same shape.
TEST(Slot7Previews, AreTwoSmallerBaselineJpegsOfTheSameShape) {
  const auto previews = exif_previews(cp::assets::slot7_jpg.bytes);
  ASSERT_EQ(previews.size(), 2u);
  for (const Bytes preview : previews) {
    const auto frames = jpeg_frames(preview);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].marker, 0xC0);
    EXPECT_LT(frames[0].width, 1024);
    EXPECT_NEAR(double(frames[0].width) / frames[0].height, 1024.0 / 683, 0.02);
    EXPECT_TRUE(jpeg_decodes(preview));
  }
}

// The QR code was drawn for one address; the program hands out CP_HOME_PAGE_URL. When the
// two differ, the support window shows a code for the wrong page.
TEST(SupportQrCode, WasDrawnForTheConfiguredHomePage) {
  const auto header = read_png_header(cp::assets::support_qr_png.bytes);
  ASSERT_TRUE(header);
  std::string drawn_for;
  for (const auto& [key, value] : header->texts) {
    if (key == "URL") drawn_for = value;
  }
  EXPECT_EQ(drawn_for, CP_HOME_PAGE_URL)
      << "support-qr.png is out of date: run `cmake --build <build dir> --target make-assets`";
}

}  // namespace
