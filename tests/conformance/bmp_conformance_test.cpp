// BMP Suite and the BMP files of other decoders' test data: good files match their reference
// pictures, questionable ones decode or are refused cleanly, bad ones never crash.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/decode/decode.h"
#include "suite.h"

namespace cp::conformance {
namespace {

using decode::Decoded;
using decode::Error;

decode::Result decode_file(const std::filesystem::path& path) {
  return decode::decode(read_bytes(path));
}

// Files the suite's pictures show but that we refuse on purpose, and why.
const std::map<std::string, std::string> kRefused = {
    {"q/pal1huffmsb.bmp", "Huffman 1D compression, an OS/2 fax coding"},
    {"q/rgb24rle24.bmp", "RLE24 compression, OS/2 only"},
    {"q/rgb24jpeg.bmp", "an embedded JPEG, meant for printers"},
    {"q/rgb24png.bmp", "an embedded PNG, meant for printers"},
    {"q/rgba64.bmp", "64 bits a pixel"},
    {"x/ba-bm.bmp", "an OS/2 bitmap array: 'BA', which recognition by content does not take"},
};

// Files we decode but show otherwise than the suite's picture, and why.
const std::map<std::string, std::string> kShownOtherwise = {
    {"q/rgb24prof2.bmp",
     "stores red and green swapped for its colour profile to undo; "
     "colour profiles are not applied"},
};

// Files whose samples are wider than 8 bits and were not made from the reference's 8-bit
// values (red 1690 of 2047 is 210.53, the reference says 210): within 1 is a match.
const std::map<std::string, int> kTolerance = {{"q/rgb32-111110.bmp", 1}};

struct Mapped {
  std::string file;                     // relative to bmpsuite/
  std::vector<std::string> references;  // in bmpsuite/html/, any one of them is right
};

std::vector<Mapped> reference_map() {
  std::vector<Mapped> rows;
  std::ifstream in(testdata("bmpsuite/reference-map.tsv"));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Mapped row;
    fields >> row.file;
    for (std::string name; fields >> name;) {
      if (name != "-") row.references.push_back(name);
    }
    if (!row.references.empty()) rows.push_back(row);
  }
  return rows;
}

std::string test_name(std::string file) {
  for (char& c : file) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return file;
}

void PrintTo(const Mapped& row, std::ostream* out) { *out << row.file; }

class BmpSuite : public testing::TestWithParam<Mapped> {};

TEST_P(BmpSuite, MatchesOneOfItsReferencesOrIsRefusedOnPurpose) {
  const Mapped& row = GetParam();
  const auto result = decode_file(testdata("bmpsuite/" + row.file));
  if (kRefused.contains(row.file)) {
    EXPECT_TRUE(std::holds_alternative<Error>(result))
        << "refused on purpose: " << kRefused.at(row.file);
    return;
  }
  ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << refusal(result);
  if (kShownOtherwise.contains(row.file)) return;
  const auto& got = std::get<Decoded>(result).still;
  std::string differences;
  for (const auto& name : row.references) {
    const auto want = read_reference_png(testdata("bmpsuite/html/" + name));
    ASSERT_TRUE(want) << name;
    const int tolerance = kTolerance.contains(row.file) ? kTolerance.at(row.file) : 0;
    const std::string why = difference(got, *want, tolerance);
    if (why.empty()) return;
    differences += name + ": " + why + "; ";
  }
  ADD_FAILURE() << differences;
}

INSTANTIATE_TEST_SUITE_P(Files, BmpSuite, testing::ValuesIn(reference_map()),
                         [](const auto& row) { return test_name(row.param.file); });

// Clearly invalid structures that must be refused; the other bad files (broken run-length
// streams, absurd size or density fields that nothing reads) may also decode.
TEST(BmpSuiteBad, FilesAreRefusedOrDecodedWithoutCrashing) {
  const std::vector<std::string> must_refuse = {
      "badbitcount.bmp", "badheadersize.bmp", "badpalettesize.bmp", "badplanes.bmp",
      "badwidth.bmp",    "reallybig.bmp",     "shortfile.bmp"};
  for (const auto& path : files_in("bmpsuite/b", {".bmp"})) {
    SCOPED_TRACE(path.filename().string());
    const auto result = decode_file(path);
    if (std::find(must_refuse.begin(), must_refuse.end(), path.filename()) != must_refuse.end()) {
      EXPECT_TRUE(std::holds_alternative<Error>(result));
    }
  }
}

// image-rs renders these otherwise than we do, and why.
const std::map<std::string, std::string> kImageRsOtherwise = {
    {"V3_A1_R5_G5_B5.bmp", "alpha zero everywhere: image-rs shows nothing, we show it opaque"},
    {"V3_A1_R5_G5_B5_Top_Down.bmp", "alpha zero everywhere, as above"},
    {"V3_A4_R4_G4_B4.bmp", "alpha zero everywhere, as above"},
    {"V3_A4_R4_G4_B4_Top_Down.bmp", "alpha zero everywhere, as above"},
    {"V5_A8_R8_G8_B8_Rgb.bmp", "BI_RGB: the fourth byte is not alpha, whatever the header's mask"},
};

// image-rs's own renderings of its BMP pictures (bottom-up and top-down, core, V3 to V5, bit
// fields with and without alpha).
TEST(BmpExtra, ImageRsPicturesMatchTheirRenderings) {
  for (const auto& path : files_in("bmp-extra/image-rs/images", {".bmp"})) {
    const auto reference =
        testdata("bmp-extra/image-rs/reference/" + path.filename().string() + ".png");
    if (!std::filesystem::exists(reference)) continue;
    SCOPED_TRACE(path.filename().string());
    const auto result = decode_file(path);
    ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << refusal(result);
    if (kImageRsOtherwise.contains(path.filename().string())) continue;
    const auto want = read_reference_png(reference);
    ASSERT_TRUE(want);
    EXPECT_EQ(difference(std::get<Decoded>(result).still, *want), "");
  }
}

TEST(BmpExtra, FilesThatMustFailAreRefused) {
  auto files = files_in("bmp-extra/image-rs/bad", {".bmp"});
  const auto more = files_in("bmp-extra/gdk-pixbuf/fail", {".bmp"});
  files.insert(files.end(), more.begin(), more.end());
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    EXPECT_TRUE(std::holds_alternative<Error>(decode_file(path))) << path.filename();
  }
}

TEST(BmpExtra, PastCrashersAndLenientFilesDoNotCrash) {
  auto files = files_in("bmp-extra/gdk-pixbuf/randomly-modified", {".bmp"});
  const auto more = files_in("bmp-extra/image-rs/lenient", {".bmp"});
  files.insert(files.end(), more.begin(), more.end());
  files.push_back(
      testdata("bmp-extra/image-rs/images/imagemagick_invalid_run_length_issue_2321.bmp"));
  for (const auto& path : files) decode_file(path);
  EXPECT_TRUE(std::holds_alternative<Decoded>(
      decode_file(testdata("bmp-extra/gdk-pixbuf/randomly-modified/valid.1.bmp"))));
}

TEST(BmpExtra, GdkPixbufBitMasksWithinOne) {
  const auto result = decode_file(testdata("bmp-extra/gdk-pixbuf/reftests/mandatory-bitmasks.bmp"));
  ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << refusal(result);
  const auto want =
      read_reference_png(testdata("bmp-extra/gdk-pixbuf/reftests/mandatory-bitmasks.bmp.ref.png"));
  ASSERT_TRUE(want);
  EXPECT_EQ(difference(std::get<Decoded>(result).still, *want, 1), "");
}

TEST(BmpExtra, FaintOddWidthMatchesItsKeyExactly) {
  const auto result = decode_file(testdata("bmp-extra/faint/65x65-24bipp.bmp"));
  ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << refusal(result);
  const auto want = read_reference_png(testdata("bmp-extra/faint/65x65-24bipp-key.png"));
  ASSERT_TRUE(want);
  EXPECT_EQ(difference(std::get<Decoded>(result).still, *want), "");
}

// A picture drawn from rows of characters, each standing for one colour.
decode::Picture from_rows(const std::vector<std::string>& rows,
                          const std::map<char, std::array<std::uint8_t, 3>>& colours) {
  decode::Picture picture;
  picture.width = static_cast<int>(rows[0].size());
  picture.height = static_cast<int>(rows.size());
  for (const auto& row : rows) {
    for (char c : row) {
      const auto& rgb = colours.at(c);
      picture.rgba.insert(picture.rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
    }
  }
  return picture;
}

// Faint's test states these pictures' pixels.
TEST(BmpExtra, FaintEightBitPicturesHaveTheirStatedPixels) {
  const auto colour = decode_file(testdata("bmp-extra/faint/12x6-8bipp.bmp"));
  ASSERT_TRUE(std::holds_alternative<Decoded>(colour)) << refusal(colour);
  const std::map<char, std::array<std::uint8_t, 3>> palette = {
      {'r', {237, 28, 36}}, {'g', {34, 177, 76}}, {'b', {77, 109, 243}},
      {'k', {0, 0, 0}},     {'X', {0, 0, 0}},     {'.', {255, 255, 255}}};
  EXPECT_EQ(difference(std::get<Decoded>(colour).still,
                       from_rows({"rrrrrrgggggg", "rrrrrrgggggg", "rrrrrrgggggg", "bbbbbbkkkkkk",
                                  "bbbbbbkkkkkk", "bbbbbbkkkkkk"},
                                 palette)),
            "");
  const auto grey = decode_file(testdata("bmp-extra/faint/13x7-8bipp-gray.bmp"));
  ASSERT_TRUE(std::holds_alternative<Decoded>(grey)) << refusal(grey);
  EXPECT_EQ(
      difference(std::get<Decoded>(grey).still,
                 from_rows({"XXXXXXXXXXXXX", "...........X.", "..........X..", ".........X...",
                            "........X....", ".......X.....", "......X......"},
                           palette)),
      "");
}

}  // namespace
}  // namespace cp::conformance
