#include "core/export/timeline.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace cp::exporting {
namespace {

using Slots = std::vector<std::vector<int>>;

struct Expected {
  std::int64_t start_ms;
  int delay_cs;
  std::vector<int> frames;
};

void expect_moments(const Timeline& timeline, const std::vector<Expected>& expected) {
  ASSERT_EQ(timeline.moments.size(), expected.size());
  std::int64_t end = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Moment& moment = timeline.moments[i];
    SCOPED_TRACE(testing::Message() << "moment " << i);
    EXPECT_EQ(moment.start_ms, expected[i].start_ms);
    EXPECT_EQ(moment.start_ms, end) << "moments follow each other without a gap";
    EXPECT_EQ(moment.delay_cs, expected[i].delay_cs);
    EXPECT_EQ(moment.frames, expected[i].frames);
    end = moment.start_ms + moment.duration_ms;
  }
}

TEST(Timeline, ChangesWheneverAnySlotChangesOverTheCommonCycle) {
  // 4 x 100 ms and 4 x 150 ms: a 1,200 ms cycle; a still slot between them stays at frame 0.
  const Slots slots{{100, 100, 100, 100}, {70}, {150, 150, 150, 150}};
  const Timeline timeline = make_timeline(slots);
  EXPECT_EQ(timeline.cycle_ms, 1200);
  EXPECT_FALSE(timeline.cut);
  expect_moments(timeline, {{0, 10, {0, 0, 0}},
                            {100, 5, {1, 0, 0}},
                            {150, 5, {1, 0, 1}},
                            {200, 10, {2, 0, 1}},
                            {300, 10, {3, 0, 2}},
                            {400, 5, {0, 0, 2}},
                            {450, 5, {0, 0, 3}},
                            {500, 10, {1, 0, 3}},
                            {600, 10, {2, 0, 0}},
                            {700, 5, {3, 0, 0}},
                            {750, 5, {3, 0, 1}},
                            {800, 10, {0, 0, 1}},
                            {900, 10, {1, 0, 2}},
                            {1000, 5, {2, 0, 2}},
                            {1050, 5, {2, 0, 3}},
                            {1100, 10, {3, 0, 3}}});
  // 4 x 100 ms and 3 x 150 ms: cycles of 400 and 450 ms meet after 3,600 ms.
  EXPECT_EQ(make_timeline(Slots{{100, 100, 100, 100}, {150, 150, 150}}).cycle_ms, 3600);
}

TEST(Timeline, WithoutAnimationIsOneStillFrame) {
  for (const Slots& slots : {Slots{}, Slots{{}, {40}, {120}}}) {
    const Timeline timeline = make_timeline(slots);
    EXPECT_EQ(timeline.cycle_ms, 0);
    EXPECT_FALSE(timeline.cut);
    expect_moments(timeline, {{0, 0, std::vector<int>(slots.size(), 0)}});
  }
}

TEST(Timeline, RoundsBoundariesToHundredthsWithoutDrift) {
  struct Case {
    const char* name;
    Slots slots;
    std::vector<Expected> expected;
  };
  const Case cases[] = {
      // Boundaries at 0, 33, 66, 99 ms round to 0, 3, 7, 10 hundredths.
      {"uneven delays", {{33, 33, 33}}, {{0, 3, {0}}, {33, 4, {1}}, {66, 3, {2}}}},
      // 100 to 105 ms rounds to 1 hundredth: that state is skipped, the next starts at 100.
      {"short moment joins the next",
       {{100, 100}, {105, 95}},
       {{0, 10, {0, 0}}, {100, 10, {1, 1}}}},
      // 195 to 200 ms rounds to nothing at the end: the moment before lasts to the end.
      {"short last moment joins the one before",
       {{100, 100}, {195, 5}},
       {{0, 10, {0, 0}}, {100, 10, {1, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_moments(make_timeline(c.slots), c.expected);
  }
}

TEST(Timeline, CapsTheCycleAtThirtySeconds) {
  // Cycles of 7 and 11 seconds repeat together after 77 seconds.
  const Timeline timeline = make_timeline(Slots{{3500, 3500}, {5500, 5500}});
  EXPECT_EQ(timeline.cycle_ms, 77000);
  EXPECT_TRUE(timeline.cut);
  const Moment& last = timeline.moments.back();
  EXPECT_EQ(last.start_ms + last.duration_ms, kMaxCycleMs);
  EXPECT_EQ(last.start_ms, 28000);
  EXPECT_EQ(last.frames, (std::vector<int>{0, 1}));
}

TEST(Timeline, CapsTheCycleAtAThousandFramesNoneTooShort) {
  // Three slots of about 20 ms frames, out of step: a 70.52 s cycle with a change every few ms.
  const Timeline timeline = make_timeline(Slots{{20, 20}, {20, 21}, {20, 23}});
  EXPECT_EQ(timeline.cycle_ms, 40 * 41 * 43);
  EXPECT_TRUE(timeline.cut);
  ASSERT_EQ(timeline.moments.size(), static_cast<std::size_t>(kMaxFrames));
  int total_cs = 0;
  for (const Moment& moment : timeline.moments) {
    EXPECT_GE(moment.delay_cs, kMinDelayCs);
    total_cs += moment.delay_cs;
  }
  const Moment& last = timeline.moments.back();
  const std::int64_t end = last.start_ms + last.duration_ms;
  EXPECT_LT(end, kMaxCycleMs);
  EXPECT_EQ(total_cs, (end + 5) / 10) << "the rounded delays add up to the rounded length";
}

TEST(Timeline, RefusesDelaysThatAreNotPositive) {
  EXPECT_THROW(make_timeline(Slots{{100, 0}}), std::invalid_argument);
  EXPECT_THROW(make_timeline(Slots{{-10, 100}}), std::invalid_argument);
}

}  // namespace
}  // namespace cp::exporting
