/*
 * Checks the preview's place_picture against the same expected placements as the core picture
 * test. The cases cover centre fit in a 67-pixel square slot, top-left at natural size, and
 * stretch to the box.
 */
#include <gtest/gtest.h>

#include "preview/picture/placement.h"

namespace cp {
namespace {

struct Fit {
  int pw, ph;
  Placed want;
};

TEST(Placement, CentreFitInASixtySevenPixelSlot) {
  // A 1000 x 1 picture shrinks to 67 x 0 and sits at y = 33, half of 67 rounded down.
  const Fit cases[] = {
      {40, 30, {13, 18, 40, 30}},   {100, 200, {17, 0, 33, 67}}, {300, 100, {0, 22, 67, 22}},
      {134, 67, {0, 17, 67, 33}},   {68, 68, {0, 0, 67, 67}},    {67, 67, {0, 0, 67, 67}},
      {1000, 1, {0, 33, 67, 0}},    // drawn with height 0: the slot stays white
      {410, 550, {9, 0, 49, 66}},   // 66, not 67: the height ratio is rounded to a double
      {876, 1024, {5, 0, 57, 67}},  {440, 409, {0, 2, 67, 62}},  {1024, 683, {0, 11, 67, 44}},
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

}  // namespace
}  // namespace cp
