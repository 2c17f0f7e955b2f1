// PngSuite: every good file decodes to exactly what libpng's own reading of the file gives, and
// each of the 14 corrupt files (names starting with "x") is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "preview/decode/formats.h"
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

class PngSuiteGood : public testing::TestWithParam<path> {};

TEST_P(PngSuiteGood, MatchesLibpngReading) {
  const auto result = decode::decode_png(read_bytes(GetParam()));
  ASSERT_TRUE(std::holds_alternative<decode::Decoded>(result))
      << "refused: " << decode::message(std::get<decode::Error>(result));
  const decode::Picture& got = std::get<decode::Decoded>(result).still;
  const auto want = read_reference_png(GetParam());
  ASSERT_TRUE(want.has_value()) << "libpng cannot read the file either";
  ASSERT_EQ(got.width, want->width);
  ASSERT_EQ(got.height, want->height);
  EXPECT_EQ(got.has_alpha, want->has_alpha);
  const auto differs = std::mismatch(got.rgba.begin(), got.rgba.end(), want->rgba.begin()).first;
  EXPECT_EQ(differs, got.rgba.end())
      << "first difference at byte " << (differs - got.rgba.begin()) << " of " << got.rgba.size();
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
