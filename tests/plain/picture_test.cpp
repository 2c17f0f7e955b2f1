/*
 * Tests the core picture code. It checks where place_picture puts a picture in a box for each
 * display mode, and how scale_averaging resamples a row. It also checks how prepare_picture blends
 * alpha over the background and sizes its pixels by the device pixel ratio. row_of and greys_of
 * turn a list of greys into a one-row RGBA picture and back, so scaling cases read as short rows
 * of numbers.
 */
#include <gtest/gtest.h>

#include "core/picture/placement.h"
#include "core/picture/prepare.h"
#include "core/picture/scaling.h"

namespace cp {
namespace {

struct Fit {
  int pw, ph;
  Placed want;
};

TEST(Placement, CentreFitInASixtySevenPixelSlot) {
  // Pictures no larger than the slot keep their size and are centred with halves rounded down: 40
  // x 30 sits at (27/2, 37/2) = (13, 18). Larger ones shrink until the longer side is 67: 100 x
  // 200 becomes 33 x 67 at x = (67 - 33) / 2 = 17.
  const Fit cases[] = {
      {40, 30, {13, 18, 40, 30}},  {100, 200, {17, 0, 33, 67}}, {300, 100, {0, 22, 67, 22}},
      {134, 67, {0, 17, 67, 33}},  {68, 68, {0, 0, 67, 67}},    {67, 67, {0, 0, 67, 67}},
      {1000, 1, {0, 33, 67, 0}},   // drawn with height 0: the slot stays white
      {410, 550, {9, 0, 49, 66}},  // 66, not 67: the height ratio is rounded to a double
      {876, 1024, {5, 0, 57, 67}}, {440, 409, {0, 2, 67, 62}},  {1024, 683, {0, 11, 67, 44}},
  };
  for (const Fit& c : cases) {
    const Placed got = place_picture(DisplayMode::CentreFit, 67, 67, c.pw, c.ph);
    EXPECT_EQ(got, c.want) << c.pw << " x " << c.ph << ": got " << got.x << "," << got.y << " "
                           << got.width << " x " << got.height;
  }
}

TEST(Placement, TopLeftKeepsTheNaturalSizeAndStretchFillsTheBox) {
  EXPECT_EQ(place_picture(DisplayMode::TopLeft, 824, 560, 825, 562), (Placed{0, 0, 825, 562}));
  EXPECT_EQ(place_picture(DisplayMode::Stretch, 104, 120, 100, 116), (Placed{0, 0, 104, 120}));
}

decode::Picture row_of(std::vector<std::uint8_t> greys) {
  decode::Picture picture{.width = static_cast<int>(greys.size()), .height = 1};
  for (const std::uint8_t grey : greys)
    picture.rgba.insert(picture.rgba.end(), {grey, grey, grey, 255});
  return picture;
}

// Reads only the red byte of each pixel; row_of sets red, green and blue equal, so that byte is
// the grey.
std::vector<int> greys_of(const decode::Picture& picture) {
  std::vector<int> greys;
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) greys.push_back(picture.rgba[i]);
  return greys;
}

struct ScaleCase {
  const char* name;
  std::vector<std::uint8_t> source;
  int width;
  std::vector<int> want;
};

class AveragingTest : public ::testing::TestWithParam<ScaleCase> {};

// Each target pixel averages the source area it covers, partly covered pixels by the part.
TEST_P(AveragingTest, TargetPixelsAverageTheSourceTheyCover) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(greys_of(scale_averaging(row_of(c.source), c.width, 1)), c.want);
}

// In ThirdsCoverAPixelInPart each target covers 1.5 source pixels. The first target is (0 + 0.5 ×
// 90) / 1.5 = 30, the second (0.5 × 90 + 180) / 1.5 = 150. Enlarging copies each source pixel into
// the two targets it covers.
INSTANTIATE_TEST_SUITE_P(
    Scaling, AveragingTest,
    ::testing::Values(ScaleCase{"Halving", {0, 100, 200, 250}, 2, {50, 225}},
                      ScaleCase{"ThirdsCoverAPixelInPart", {0, 90, 180}, 2, {30, 150}},
                      ScaleCase{"AllToOne", {10, 20, 30, 40, 50}, 1, {30}},
                      ScaleCase{"Enlarging", {0, 200}, 4, {0, 0, 200, 200}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Prepare, APictureWithAlphaIsBlendedOverTheBackgroundBeforeScaling) {
  const decode::Picture half{
      .width = 2, .height = 2, .has_alpha = true, .rgba = std::vector<std::uint8_t>(16, 0)};
  const Prepared prepared =
      prepare_picture(half, DisplayMode::Stretch, 1, 1, 0xFF0000, 1.0, Scaling::Averaging);
  // Transparent: the red background shows, in the order a screen draws (B, G, R, 255).
  EXPECT_EQ(prepared.pixels.bgrx, (std::vector<std::uint8_t>{0, 0, 255, 255}));
}

// The place stays in box units at ratio 2. Only the pixel buffer doubles, so a 10 x 10 stretch
// gets 20 x 20 pixels.
TEST(Prepare, ADevicePixelRatioScalesThePixelsNotThePlace) {
  const decode::Picture wide = row_of(std::vector<std::uint8_t>(200, 7));
  const Prepared prepared =
      prepare_picture(wide, DisplayMode::CentreFit, 67, 67, 0xFFFFFF, 2.0, Scaling::Averaging);
  EXPECT_EQ(prepared.placed, (Placed{0, 33, 67, 0}));
  EXPECT_EQ(prepared.pixels.width, 0);  // a height of 0 draws nothing at any ratio
  const Prepared square =
      prepare_picture(row_of({1, 2}), DisplayMode::Stretch, 10, 10, 0, 2.0, Scaling::Nearest);
  EXPECT_EQ(square.pixels.width, 20);
  EXPECT_EQ(square.pixels.height, 20);
}

}  // namespace
}  // namespace cp
