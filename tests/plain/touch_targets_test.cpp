/*
 * Checks how touch_targets grows each control's rectangle towards the goal size inside the client
 * area, and how touch_goal derives that goal from a window's scale. The first test compares exact
 * rectangles, as strings, for small layouts; the second checks a dense grid by properties only:
 * each target holds its control, stays within the client and overlaps no other. overlap and shown
 * serve only as checks and failure messages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/model/touch_targets.h"

namespace cp {
namespace {

// Half-open on both axes, so rectangles that only share an edge do not count: a at left 0 width 10
// and b at left 10 give 10 < 10, false.
bool overlap(const Place& a, const Place& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// Comparing these strings rather than Places makes a failure print all four fields of both
// rectangles.
std::string shown(const Place& p) {
  return std::to_string(p.left) + "," + std::to_string(p.top) + " " + std::to_string(p.width) +
         "x" + std::to_string(p.height);
}

struct Layout {
  const char* what;
  std::vector<Place> controls;
  int width, height;
  std::vector<Place> want;
};

// Alone at 100 with size 20, the 24 px lacking to 44 go 12 on each side: 100 - 12 = 88. At the
// corner nothing can go above top 0, so of 24 only 2 go up and 22 down.
TEST(TouchTargets, GrowToTheGoalWhereThereIsRoomAndSplitTheGapWhereThereIsNot) {
  const Layout cases[] = {
      {"alone: evenly on both sides", {{100, 100, 20, 20}}, 300, 300, {{88, 88, 44, 44}}},
      {"already large: as it is", {{10, 10, 80, 80}}, 300, 300, {{10, 10, 80, 80}}},
      {"at the client's corner: all on the far sides",
       {{0, 2, 20, 20}},
       300,
       300,
       {{0, 0, 44, 44}}},
      {"stacked 2 px apart: a px each into the gap, the rest outwards",
       {{100, 100, 104, 20}, {100, 122, 104, 20}},
       300,
       300,
       {{100, 77, 104, 44}, {100, 121, 104, 44}}},
      {"side by side with an odd gap: two and three px of it",
       {{100, 100, 20, 20}, {125, 100, 20, 20}},
       300,
       300,
       {{78, 88, 44, 44}, {122, 88, 44, 44}}},
      {"beside one that lacks nothing: the whole gap",
       {{100, 100, 20, 20}, {100, 130, 48, 48}},
       300,
       300,
       {{88, 86, 44, 44}, {100, 130, 48, 48}}},
      {"diagonal: parted along the wider gap only",
       {{100, 100, 20, 20}, {130, 104, 20, 20}},
       300,
       300,
       {{81, 88, 44, 44}, {125, 92, 44, 44}}},
  };
  for (const Layout& layout : cases) {
    const std::vector<Place> got =
        touch_targets(layout.controls, layout.width, layout.height, kTouchTargetSize);
    ASSERT_EQ(got.size(), layout.want.size()) << layout.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(shown(got[i]), shown(layout.want[i])) << layout.what << ", control " << i;
    }
  }
}

// A grid denser than a finger, as a window's rows of buttons are: no two targets overlap, each
// still holds its control, and none leaves the client area.
TEST(TouchTargets, ADenseGridNeverOverlaps) {
  std::vector<Place> controls;
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 5; ++column) {
      // Columns 27 apart with width 24, and rows 23 apart with height 20, leave 3 px gaps; odd
      // rows shift by one pixel so the columns do not line up.
      controls.push_back({3 + column * 27 + row % 2, 5 + row * 23, 24, 20});
    }
  }
  const std::vector<Place> targets = touch_targets(controls, 140, 145, kTouchTargetSize);
  for (std::size_t a = 0; a < targets.size(); ++a) {
    const Place& t = targets[a];
    const Place& c = controls[a];
    // The target must contain its control on all four sides.
    EXPECT_TRUE(t.left <= c.left && t.top <= c.top && t.left + t.width >= c.left + c.width &&
                t.top + t.height >= c.top + c.height)
        << a;
    EXPECT_TRUE(t.left >= 0 && t.top >= 0 && t.left + t.width <= 140 && t.top + t.height <= 145)
        << a;
    for (std::size_t b = a + 1; b < targets.size(); ++b) {
      EXPECT_FALSE(overlap(t, targets[b])) << shown(t) << " and " << shown(targets[b]);
    }
  }
}

TEST(TouchTargets, AWindowShownSmallerAsksForMoreOfItsUnits) {
  EXPECT_EQ(touch_goal(1000), 44);
  // A scale of 0 gives the unscaled 44 instead of dividing by zero.
  EXPECT_EQ(touch_goal(917), 48);  // 44 / 0.917 = 47.98
  EXPECT_EQ(touch_goal(500), 88);
  EXPECT_EQ(touch_goal(0), 44);
}

}  // namespace
}  // namespace cp
