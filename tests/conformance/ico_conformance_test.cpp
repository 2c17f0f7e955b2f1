// Icons and cursors of other decoders' test data: references where they were made from the
// entry we choose, stated pixels, files that must fail refused, past crashers harmless.

#include <gtest/gtest.h>

#include <map>

#include "core/decode/decode.h"
#include "suite.h"

namespace cp::conformance {
namespace {

using decode::Decoded;
using decode::Error;
using decode::Picture;

decode::Result decode_file(const std::string& relative) {
  return conformance::decode_file("ico", relative);
}

std::array<std::uint8_t, 4> pixel(const Picture& picture, int x, int y) {
  const auto* p = picture.rgba.data() + (static_cast<std::size_t>(y) * picture.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// A picture from rows of characters, each standing for one colour.
Picture from_rows(const std::vector<std::string>& rows,
                  const std::map<char, std::array<std::uint8_t, 4>>& colours) {
  Picture picture;
  picture.width = static_cast<int>(rows[0].size());
  picture.height = static_cast<int>(rows.size());
  for (const auto& row : rows) {
    for (char c : row) {
      const auto& rgba = colours.at(c);
      picture.rgba.insert(picture.rgba.end(), rgba.begin(), rgba.end());
    }
  }
  return picture;
}

struct Referenced {
  std::string file, reference;
  int tolerance;
};

// References made from the same entry that we choose (the first 32 pixels wide with 16
// colours or more, else the last).
TEST(IcoReferences, PicturesMatchTheirReferences) {
  const Referenced rows[] = {
      {"image-rs/images/bmp-24bpp-mask.ico", "image-rs/reference/bmp-24bpp-mask.ico.png", 0},
      {"image-rs/images/bmp-32bpp-alpha.ico", "image-rs/reference/bmp-32bpp-alpha.ico.png", 0},
      {"image-rs/images/lenient-bpp.ico", "image-rs/reference/lenient-bpp.ico.png", 0},
      {"image-rs/images/png-32bpp-alpha.ico", "image-rs/reference/png-32bpp-alpha.ico.png", 0},
      {"image-rs/images/png_l8.ico", "image-rs/reference/png_l8.ico.png", 0},
      {"image-rs/images/png_rgb8.ico", "image-rs/reference/png_rgb8.ico.png", 0},
      {"image-rs/images/smile.ico", "image-rs/reference/smile.ico.png", 0},
      {"gdk-pixbuf/reftests/squares.ico", "gdk-pixbuf/reftests/squares.ico.ref.png", 1},
      {"faint/24bipp.ico", "faint/24bipp-key.png", 0},
      {"pillow/hopper_mask.ico", "pillow/hopper_mask.png", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const auto result = decode_file(row.file);
    ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << refusal(result);
    const auto want = read_reference_png(testdata("ico/" + row.reference));
    ASSERT_TRUE(want);
    EXPECT_EQ(difference(std::get<Decoded>(result).still, *want, row.tolerance), "");
  }
}

// The other decoders chose a larger entry than ours; the size says which entry we took.
TEST(IcoReferences, EntryChoiceDiffersFromOtherDecodersOnPurpose) {
  const struct {
    std::string file;
    int side;
  } rows[] = {
      // 4-bit, 16 colours, before the true-colour 32-pixel entries
      {"image-rs/images/multiple_entries_with_different_bit_depth.ico", 32},
      {"gdk-pixbuf/reftests/bug785447.ico", 32},
      // True colour (colour count 0, 256 or more)
      {"pillow/pillow.ico", 32},
      {"pillow/python.ico", 32},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const auto result = decode_file(row.file);
    ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << refusal(result);
    EXPECT_EQ(std::get<Decoded>(result).still.width, row.side);
    EXPECT_EQ(std::get<Decoded>(result).still.height, row.side);
  }
}

// Neither 48x48 entry qualifies, so the last is shown; image-rs shows the first (green).
TEST(IcoReferences, OfTwoEntriesThatDoNotQualifyTheLastIsShown) {
  const auto result = decode_file("image-rs/images/two-entry-order-test.ico");
  ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << refusal(result);
  const auto first =
      read_reference_png(testdata("ico/image-rs/reference/two-entry-order-test.ico.png"));
  ASSERT_TRUE(first);
  EXPECT_EQ(pixel(*first, 0, 0), (std::array<std::uint8_t, 4>{193, 255, 193, 255}));
  EXPECT_EQ(pixel(std::get<Decoded>(result).still, 0, 0),
            (std::array<std::uint8_t, 4>{255, 193, 193, 255}));
}

// Each lower-depth cursor with its AND mask as alpha is the same picture as its 32-bit twin.
TEST(IcoWebRtc, CursorsMatchTheirThirtyTwoBitTwins) {
  const std::pair<std::string, std::string> pairs[] = {{"1_24bpp.cur", "1_32bpp.cur"},
                                                       {"1_8bpp.cur", "1_32bpp.cur"},
                                                       {"2_1bpp.cur", "2_32bpp.cur"},
                                                       {"3_4bpp.cur", "3_32bpp.cur"}};
  for (const auto& [low, twin] : pairs) {
    SCOPED_TRACE(low);
    const auto got = decode_file("webrtc-cursors/" + low);
    const auto want = decode_file("webrtc-cursors/" + twin);
    ASSERT_TRUE(std::holds_alternative<Decoded>(got)) << refusal(got);
    ASSERT_TRUE(std::holds_alternative<Decoded>(want)) << refusal(want);
    EXPECT_EQ(difference(std::get<Decoded>(got).still, std::get<Decoded>(want).still), "");
  }
}

TEST(IcoStatedPixels, PillowHopperAndDeerstalker) {
  const auto hopper = decode_file("pillow/hopper.ico");
  ASSERT_TRUE(std::holds_alternative<Decoded>(hopper)) << refusal(hopper);
  EXPECT_EQ(pixel(std::get<Decoded>(hopper).still, 0, 0),
            (std::array<std::uint8_t, 4>{1, 1, 9, 255}));

  const auto cursor = decode_file("pillow/deerstalker.cur");
  ASSERT_TRUE(std::holds_alternative<Decoded>(cursor)) << refusal(cursor);
  const Picture& deerstalker = std::get<Decoded>(cursor).still;
  EXPECT_EQ(std::get<Decoded>(cursor).format, decode::Format::Cursor);
  EXPECT_EQ(pixel(deerstalker, 10, 1)[3], 0);
  EXPECT_EQ(pixel(deerstalker, 11, 1), (std::array<std::uint8_t, 4>{253, 254, 254, 1}));
  EXPECT_EQ(pixel(deerstalker, 16, 16), (std::array<std::uint8_t, 4>{84, 87, 86, 255}));
}

TEST(IcoStatedPixels, PillowSizesComeFromTheBitmapHeader) {
  const struct {
    std::string file;
    int side;
  } rows[] = {{"pillow/black_and_white.ico", 16},
              {"pillow/hopper_256x256.ico", 256},     // directory says 0 for 256
              {"pillow/hopper_unexpected.ico", 16}};  // directory says 16x32
  for (const auto& row : rows) {
    const auto result = decode_file(row.file);
    ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << row.file << ": " << refusal(result);
    EXPECT_EQ(std::get<Decoded>(result).still.width, row.side) << row.file;
    EXPECT_EQ(std::get<Decoded>(result).still.height, row.side) << row.file;
  }
}

// Faint's test: a 6x6 cursor whose 32-bit pixels are opaque black or transparent.
TEST(IcoStatedPixels, FaintSmallCursor) {
  const auto result = decode_file("faint/24bipp-6x6.cur");
  ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << refusal(result);
  const Picture want = from_rows({"......", ".XXXX.", "...XX.", "..X.X.", ".X..X.", "......"},
                                 {{'X', {0, 0, 0, 255}}, {'.', {0, 0, 0, 0}}});
  EXPECT_EQ(difference(std::get<Decoded>(result).still, want), "");
}

// Faint's test, on the entry we choose (the last, 32x32): a transparent border of one pixel
// around green, blue, blue and transparent quarters.
TEST(IcoStatedPixels, FaintQuartersWithAlpha) {
  const auto result = decode_file("faint/32-bipp_8-bit-alpha_no-palette-BI_RGB.ico");
  ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << refusal(result);
  const Picture& got = std::get<Decoded>(result).still;
  ASSERT_EQ(got.width, 32);
  const std::array<std::uint8_t, 4> green{34, 177, 76, 255}, blue{47, 54, 153, 255};
  EXPECT_EQ(pixel(got, 0, 0)[3], 0);
  EXPECT_EQ(pixel(got, 31, 31)[3], 0);
  EXPECT_EQ(pixel(got, 1, 1), green);
  EXPECT_EQ(pixel(got, 30, 1), blue);
  EXPECT_EQ(pixel(got, 1, 30), blue);
  EXPECT_EQ(pixel(got, 30, 30)[3], 0);
}

TEST(IcoBad, FilesThatMustFailAreRefused) {
  for (const std::string name : {"gdk-pixbuf/fail/bug778204.ico", "gdk-pixbuf/fail/bug779012.ico",
                                 "gdk-pixbuf/fail/invalid.1.ico", "gdk-pixbuf/fail/invalid.3.ico",
                                 "image-rs/bad/Bad_smile-incorrect-image-length.ico",
                                 "pillow/decompression_bomb.ico", "pillow/no_cursors.cur"}) {
    EXPECT_TRUE(std::holds_alternative<Error>(decode_file(name))) << name;
  }
}

// Their directory gives the entry 8 bytes, less than its bitmap header: we read no further
// than an entry's stated size, so they are refused (other decoders ignore the size).
TEST(IcoBad, EntriesLargerThanTheirStatedSizeAreRefused) {
  for (const std::string name : {"pillow/mask_1.cur", "pillow/mask_L.cur"}) {
    const auto result = decode_file(name);
    ASSERT_TRUE(std::holds_alternative<Error>(result)) << name;
    EXPECT_EQ(std::get<Error>(result), Error::Truncated) << name;
  }
}

TEST(IcoBad, PastCrashersDecodeOrAreRefused) {
  auto files = files_in("ico/gdk-pixbuf/randomly-modified", {".ico"});
  const auto more = files_in("ico/image-rs/regression", {".ico"});
  files.insert(files.end(), more.begin(), more.end());
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) decode::decode(read_bytes(path));
}

TEST(IcoOthers, RemainingFilesDecode) {
  for (const auto& path : files_in("ico", {".ico", ".cur"})) {
    const std::string name = path.lexically_relative(testdata("ico")).string();
    if (name.find("/fail/") != std::string::npos || name.find("/bad/") != std::string::npos ||
        name.find("randomly-modified") != std::string::npos ||
        name.find("regression") != std::string::npos || name.starts_with("pillow/mask_") ||
        name == "pillow/decompression_bomb.ico" || name == "pillow/no_cursors.cur") {
      continue;
    }
    const auto result = decode::decode(read_bytes(path));
    EXPECT_TRUE(std::holds_alternative<Decoded>(result)) << name << ": " << refusal(result);
  }
}

}  // namespace
}  // namespace cp::conformance
