// PCX files of other decoders' test data: kryptan's references exactly, the files that must
// fail refused, the rest decoded at their stated sizes.

#include <gtest/gtest.h>

#include "core/decode/decode.h"
#include "suite.h"

namespace cp::conformance {
namespace {

using decode::Decoded;
using decode::Error;

decode::Result decode_file(const std::string& relative) {
  return conformance::decode_file("pcx", relative);
}

// Every colour in the picture is black or white.
bool black_and_white(const decode::Picture& picture) {
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
    const std::uint8_t r = picture.rgba[i];
    if ((r != 0 && r != 255) || picture.rgba[i + 1] != r || picture.rgba[i + 2] != r) return false;
  }
  return true;
}

TEST(PcxKryptan, PicturesMatchTheirReferencesExactly) {
  // 24-bit in 3 planes, 256 grey palette colours, 16 colours in 4 planes, black and white.
  for (const std::string name : {"marbles", "gmarbles", "tiny", "cga/CGA_BW"}) {
    SCOPED_TRACE(name);
    const bool upper = name.starts_with("cga/");
    const auto result = decode_file("kryptan-pcx/" + name + (upper ? ".PCX" : ".pcx"));
    ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << refusal(result);
    const auto want = read_reference_png(testdata("pcx/kryptan-pcx/" + name + ".png"));
    ASSERT_TRUE(want);
    EXPECT_EQ(difference(std::get<Decoded>(result).still, *want), "");
  }
}

// Two bits a pixel (the CGA palettes) is no depth that recognition by content accepts: only
// 8-bit and 1-bit files are taken for PCX.
TEST(PcxKryptan, TwoBitCgaFilesAreNotRecognised) {
  for (const std::string name : {"CGA_FSD.PCX", "CGA_RGBI.PCX", "CGA_TST1.PCX"}) {
    const auto result = decode_file("kryptan-pcx/cga/" + name);
    ASSERT_TRUE(std::holds_alternative<Error>(result)) << name;
    EXPECT_EQ(std::get<Error>(result), Error::NotRecognised) << name;
  }
}

TEST(PcxPillow, FilesThatMustFailAreRefused) {
  // Bytes per line too short for the width (twice), a broken header, not PCX run-length coding.
  for (const std::string name :
       {"01r_00.pcx", "pcx_overrun.bin", "pcx_overrun2.bin", "ossfuzz-4836216264589312.pcx"}) {
    EXPECT_TRUE(std::holds_alternative<Error>(decode_file("pillow/" + name))) << name;
  }
}

TEST(PcxOthers, PicturesDecodeAtTheirStatedSizes) {
  const struct {
    std::string file;
    int width, height;
  } rows[] = {
      {"twelvemonkeys/input.pcx", 70, 46},      // 24-bit, a spare palette block at the end
      {"twelvemonkeys/rose.pcx", 38, 48},       // 4 planes of 1 bit
      {"twelvemonkeys/animals.pcx", 239, 157},  // 3 planes of 1 bit
      {"twelvemonkeys/DARKSTAR.PCX", 88, 52},
      {"twelvemonkeys/no-palette-monochrome.pcx", 128, 152},
      {"pillow/odd_stride.pcx", 371, 150},  // odd bytes per line
      {"pillow/pil184.pcx", 447, 144},
      {"pillow/p_4_planes.pcx", 1, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const auto result = decode_file(row.file);
    ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << refusal(result);
    const auto& picture = std::get<Decoded>(result).still;
    EXPECT_EQ(picture.width, row.width);
    EXPECT_EQ(picture.height, row.height);
  }
}

TEST(PcxOthers, OneBitOnePlaneIsBlackAndWhiteWhateverTheHeaderPalette) {
  for (const std::string name : {"pillow/pil184.pcx", "twelvemonkeys/no-palette-monochrome.pcx"}) {
    const auto result = decode_file(name);
    ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << name << ": " << refusal(result);
    EXPECT_TRUE(black_and_white(std::get<Decoded>(result).still)) << name;
  }
}

// Pillow: the one pixel is index 3 of the header's 16 colours, which is red.
TEST(PcxOthers, FourPlanesIndexTheHeaderPalette) {
  const auto result = decode_file("pillow/p_4_planes.pcx");
  ASSERT_TRUE(std::holds_alternative<Decoded>(result)) << refusal(result);
  const auto& rgba = std::get<Decoded>(result).still.rgba;
  EXPECT_EQ(std::vector<std::uint8_t>(rgba.begin(), rgba.end()),
            (std::vector<std::uint8_t>{255, 0, 0, 255}));
}

}  // namespace
}  // namespace cp::conformance
