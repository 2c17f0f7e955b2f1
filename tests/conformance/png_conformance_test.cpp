// PngSuite: every good file decodes to what stb_image, a decoder that shares no code with libpng,
// makes of it, within one level a sample, and each of the 14 corrupt files (names starting with
// "x") is refused.
//
// stb_image gives the samples as stored. Our decoder shows a file with a gAMA chunk corrected for
// an sRGB display (exponent 2.2), as libpng's simplified reading does, and leaves it as stored
// where the correction would be within 5%, too small for libpng to make. The reference applies
// that correction, from the PNG specification's formula, to stb_image's 16-bit samples. Files
// that still differ by more than a level are listed with the most they may differ and why.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/decode/formats.h"
#include "suite.h"

namespace cp::conformance {
namespace {

using std::filesystem::path;

bool corrupt_by_name(const path& file) { return file.filename().string().starts_with("x"); }

std::vector<path> suite_files(bool corrupt) {
  std::vector<path> files = files_in("pngsuite", {".png"});
  std::erase_if(files, [&](const path& file) { return corrupt_by_name(file) != corrupt; });
  return files;
}

std::string test_name(const testing::TestParamInfo<path>& file) {
  return file.param.stem().string();
}

std::uint32_t u32_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// The gAMA chunk's value (the file's gamma times 100000), if one comes before the image data.
std::optional<std::uint32_t> file_gamma(const std::vector<std::uint8_t>& bytes) {
  for (std::size_t at = 8; at + 12 <= bytes.size();) {  // past the signature
    const std::uint32_t length = u32_at(bytes, at);
    const std::string type(bytes.begin() + std::ptrdiff_t(at + 4),
                           bytes.begin() + std::ptrdiff_t(at + 8));
    if (type == "IDAT") break;
    if (type == "gAMA" && length == 4 && at + 12 + 4 <= bytes.size()) return u32_at(bytes, at + 8);
    at += std::size_t{length} + 12;  // length, type, data, CRC
  }
  return std::nullopt;
}

// The exponent that takes a stored sample to what an sRGB display (gamma 2.2) should get.
double display_exponent(const std::vector<std::uint8_t>& bytes) {
  constexpr double kDisplayGamma = 2.2;
  constexpr double kInsignificant = 0.05;  // libpng's threshold for making a correction at all
  const auto gamma = file_gamma(bytes);
  if (!gamma || *gamma == 0) return 1.0;
  const double product = *gamma / 100000.0 * kDisplayGamma;
  return std::abs(product - 1.0) < kInsignificant ? 1.0 : 1.0 / product;
}

std::uint8_t to_8_bits(double fraction) {
  return static_cast<std::uint8_t>(std::lround(255.0 * std::clamp(fraction, 0.0, 1.0)));
}

// stb_image's reading of the file as straight RGBA, corrected for the display like ours.
std::optional<decode::Picture> stb_reference(const std::vector<std::uint8_t>& bytes) {
  int width = 0, height = 0, channels = 0;
  const std::unique_ptr<stbi_us, void (*)(void*)> samples(
      stbi_load_16_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4),
      stbi_image_free);
  if (!samples) return std::nullopt;
  const double exponent = display_exponent(bytes);
  decode::Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  for (std::size_t i = 0; i < picture.rgba.size(); ++i) {
    const double fraction = samples.get()[i] / 65535.0;
    const bool alpha = i % 4 == 3;  // never gamma-corrected
    picture.rgba[i] = to_8_bits(alpha ? fraction : std::pow(fraction, exponent));
    if (alpha && picture.rgba[i] != 255) picture.has_alpha = true;
  }
  return picture;
}

// A file whose pixels may differ from the reference by more than one level.
struct Leniency {
  int tolerance;
  const char* reason;
};

const std::map<std::string, Leniency> kLeniencies = {
    {"tbbn2c16",
     {2,
      "libpng's 16-to-8-bit gamma table is indexed by a sample's high bits: "
      "1 of 65535 comes out 0 where the exact curve gives 2"}},
    {"tbgn2c16", {2, "as tbbn2c16, whose pixels it shares; only its bKGD chunk differs"}},
};

class PngSuiteGood : public testing::TestWithParam<path> {};

TEST_P(PngSuiteGood, MatchesStbImage) {
  const std::vector<std::uint8_t> bytes = read_bytes(GetParam());
  const auto result = decode::decode_png(bytes);
  ASSERT_TRUE(std::holds_alternative<decode::Decoded>(result)) << "refused: " << refusal(result);
  const decode::Picture& got = std::get<decode::Decoded>(result).still;
  const auto want = stb_reference(bytes);
  ASSERT_TRUE(want.has_value()) << "stb_image cannot read the file: " << stbi_failure_reason();
  EXPECT_EQ(got.has_alpha, want->has_alpha);

  const auto leniency = kLeniencies.find(GetParam().stem().string());
  if (leniency == kLeniencies.end()) {
    EXPECT_EQ(difference(got, *want, 1), "");
    return;
  }
  const Leniency& allowed = leniency->second;
  EXPECT_NE(difference(got, *want, 1), "") << "within one level now; drop it from the leniencies";
  EXPECT_EQ(difference(got, *want, allowed.tolerance), "");
  std::cout << "within " << allowed.tolerance << " levels: " << allowed.reason << "\n";
}

INSTANTIATE_TEST_SUITE_P(PngSuite, PngSuiteGood, testing::ValuesIn(suite_files(false)), test_name);

class PngSuiteCorrupt : public testing::TestWithParam<path> {};

TEST_P(PngSuiteCorrupt, IsRefused) {
  const auto result = decode::decode_png(read_bytes(GetParam()));
  EXPECT_TRUE(std::holds_alternative<decode::Error>(result)) << "decoded a corrupt file";
}

INSTANTIATE_TEST_SUITE_P(PngSuite, PngSuiteCorrupt, testing::ValuesIn(suite_files(true)),
                         test_name);

TEST(PngSuite, HasTheWholeSuite) {
  EXPECT_EQ(suite_files(false).size(), 161u);
  EXPECT_EQ(suite_files(true).size(), 14u);
}

}  // namespace
}  // namespace cp::conformance
