// The JPEG pictures of the conformance folder: pixels against the references that came with
// them, files that libjpeg decodes with warnings only, and files that must be refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "core/decode/formats.h"
#include "suite.h"

namespace cp::conformance {
namespace {

std::optional<decode::Picture> decode_file(const std::string& relative) {
  const auto result = decode::decode_jpeg(read_bytes(testdata("jpeg/" + relative)));
  if (const auto* error = std::get_if<decode::Error>(&result)) {
    ADD_FAILURE() << relative << " refused: " << decode::message(*error);
    return std::nullopt;
  }
  return std::get<decode::Decoded>(result).still;
}

// A binary PPM with 8-bit samples, as opaque RGBA.
std::optional<decode::Picture> read_ppm(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int max_value = 0;
  decode::Picture picture;
  in >> magic >> picture.width >> picture.height >> max_value;
  in.get();  // the one whitespace byte before the samples
  if (!in || magic != "P6" || max_value != 255) return std::nullopt;
  for (long i = 0; i < long{picture.width} * picture.height; ++i) {
    for (int c = 0; c < 3; ++c) picture.rgba.push_back(std::uint8_t(in.get()));
    picture.rgba.push_back(255);
  }
  if (!in) return std::nullopt;
  return picture;
}

// A reference is a PNG or PPM picture, or another JPEG file decoded here.
std::optional<decode::Picture> read_reference(const std::string& relative) {
  if (relative.ends_with(".png")) return read_reference_png(testdata("jpeg/" + relative));
  if (relative.ends_with(".ppm")) return read_ppm(testdata("jpeg/" + relative));
  return decode_file(relative);
}

// A test name from a file's folder and name: "progressive/cat.jpg" gives "progressive_cat".
std::string name_of(const std::string& relative) {
  const std::filesystem::path file(relative);
  std::string name = file.parent_path().filename().string() + "_" + file.stem().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
  return name;
}

struct Difference {
  int largest = 0;  // of any red, green or blue sample
  double psnr = INFINITY;
};

Difference compare_rgb(const decode::Picture& got, const decode::Picture& want) {
  Difference difference;
  double squares = 0;
  for (std::size_t i = 0; i < got.rgba.size(); ++i) {
    if (i % 4 == 3) continue;
    const int step = std::abs(got.rgba[i] - want.rgba[i]);
    difference.largest = std::max(difference.largest, step);
    squares += double(step) * step;
  }
  if (squares > 0) {
    const double mean = squares / double(got.rgba.size() / 4 * 3);
    difference.psnr = 10 * std::log10(255.0 * 255.0 / mean);
  }
  return difference;
}

struct ReferenceCase {
  std::string file;
  std::string reference;
  int max_difference;  // the tolerance that the source of the reference states or implies
  double min_psnr;
};

void PrintTo(const ReferenceCase& row, std::ostream* out) { *out << row.file; }

class JpegReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(JpegReference, MatchesWithinTolerance) {
  const ReferenceCase& row = GetParam();
  const auto got = decode_file(row.file);
  const auto want = read_reference(row.reference);
  ASSERT_TRUE(got && want) << "cannot read " << row.reference;
  ASSERT_EQ(got->width, want->width);
  ASSERT_EQ(got->height, want->height);
  EXPECT_FALSE(got->has_alpha);
  const Difference difference = compare_rgb(*got, *want);
  EXPECT_LE(difference.largest, row.max_difference);
  EXPECT_GE(difference.psnr, row.min_psnr);
}

// testorig.ppm is the picture that libjpeg-turbo compressed; the other references are other
// decoders' renderings (gdk-pixbuf's through libjpeg, image-rs's with its own IDCT and
// upsampling, hence the wider tolerance). The CMYK sample holds the same picture as the RGB one.
INSTANTIATE_TEST_SUITE_P(
    JpegSuite, JpegReference,
    testing::Values(
        ReferenceCase{"libjpeg-turbo/testorig.jpg", "libjpeg-turbo/testorig.ppm", 3, 50},
        ReferenceCase{"libjpeg-turbo/testimgari.jpg", "libjpeg-turbo/testimgint.jpg", 0, 0},
        ReferenceCase{"gdk-pixbuf/reftests/cat.jpg", "gdk-pixbuf/reftests/cat.jpg.ref.png", 1, 0},
        ReferenceCase{"image-rs/progressive/test.jpg", "image-rs/reference/test.jpg.png", 8, 45},
        ReferenceCase{"image-rs/progressive/cat.jpg", "image-rs/reference/cat.jpg.png", 8, 45},
        ReferenceCase{"pillow/pil_sample_cmyk.jpg", "pillow/pil_sample_rgb.jpg", 31, 30}),
    [](const auto& test) { return name_of(test.param.file); });

struct SizeCase {
  std::string file;
  int width;
  int height;
};

void PrintTo(const SizeCase& row, std::ostream* out) { *out << row.file; }

class JpegWarningsOnly : public testing::TestWithParam<SizeCase> {};

// libjpeg reads these with warnings at most (data ending early, stray bytes before a marker,
// unusual tables or markers): they must show a picture of the full size.
TEST_P(JpegWarningsOnly, Decodes) {
  const auto got = decode_file(GetParam().file);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width, GetParam().width);
  EXPECT_EQ(got->height, GetParam().height);
  EXPECT_EQ(got->rgba.size(), std::size_t(got->width) * got->height * 4);
}

INSTANTIATE_TEST_SUITE_P(JpegSuite, JpegWarningsOnly,
                         testing::Values(SizeCase{"pillow/truncated_jpeg.jpg", 100, 100},
                                         SizeCase{"pillow/truncated_app14.jpg", 100, 100},
                                         SizeCase{"pillow/junk_jpeg_header.jpg", 1024, 768},
                                         SizeCase{"pillow/jpeg_ff00_header.jpg", 300, 225},
                                         SizeCase{"gdk-pixbuf/premature-end.jpg", 256, 256},
                                         SizeCase{"pillow/hopper.jpg", 128, 128},
                                         SizeCase{"pillow/hopper_16bit_qtables.jpg", 128, 128},
                                         SizeCase{"pillow/icc-after-SOF.jpg", 10, 10},
                                         SizeCase{"pillow/app13.jpg", 4, 4},
                                         SizeCase{"pillow/hopper_orientation_2.jpg", 128, 128},
                                         SizeCase{"pillow/hopper_orientation_3.jpg", 128, 128},
                                         SizeCase{"pillow/hopper_orientation_4.jpg", 128, 128},
                                         SizeCase{"pillow/hopper_orientation_5.jpg", 128, 128},
                                         SizeCase{"pillow/hopper_orientation_6.jpg", 128, 128},
                                         SizeCase{"pillow/hopper_orientation_7.jpg", 128, 128},
                                         SizeCase{"pillow/hopper_orientation_8.jpg", 128, 128}),
                         [](const auto& test) { return name_of(test.param.file); });

TEST(JpegSuite, GreyscaleComesOutGrey) {
  const auto got = decode_file("pillow/hopper_gray.jpg");
  ASSERT_TRUE(got);
  for (std::size_t i = 0; i < got->rgba.size(); i += 4) {
    ASSERT_TRUE(got->rgba[i] == got->rgba[i + 1] && got->rgba[i] == got->rgba[i + 2])
        << "pixel " << i / 4 << " is not grey";
  }
}

struct RefusalCase {
  std::string file;
  decode::Error want;
};

void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.file; }

class JpegRefused : public testing::TestWithParam<RefusalCase> {};

TEST_P(JpegRefused, GivesTheReason) {
  const auto result = decode::decode_jpeg(read_bytes(testdata("jpeg/" + GetParam().file)));
  ASSERT_TRUE(std::holds_alternative<decode::Error>(result)) << "decoded a picture";
  EXPECT_EQ(std::get<decode::Error>(result), GetParam().want)
      << "got \"" << decode::message(std::get<decode::Error>(result)) << "\"";
}

// CVE-2017-2862.jpg has nine colour components, which no colour conversion reads.
// issue205.jpg is 1407 bytes whose header claims 64250 x 64250 pixels, which libjpeg would
// decode into 12 GB: the limit refuses it before anything is allocated for the pixels.
INSTANTIATE_TEST_SUITE_P(
    JpegSuite, JpegRefused,
    testing::Values(RefusalCase{"libjpeg-turbo/monkey12.jpg", decode::Error::Unsupported},
                    RefusalCase{"gdk-pixbuf/issue205.jpg", decode::Error::TooLarge},
                    RefusalCase{"gdk-pixbuf/fail/CVE-2017-2862.jpg", decode::Error::Unsupported},
                    RefusalCase{"gdk-pixbuf/randomly-modified/bug775697.jpg",
                                decode::Error::Corrupt},
                    RefusalCase{"image-rs/regression/oss-fuzz-36829.jpeg", decode::Error::Corrupt}),
    [](const auto& test) { return name_of(test.param.file); });

}  // namespace
}  // namespace cp::conformance
