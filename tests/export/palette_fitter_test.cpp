/*
 * Checks the colour search and the quantiser used to fit palettes. NearestColour is compared with
 * a brute-force scan for random colours and palette sizes from 1 to 256, on both the distance and
 * the index it returns. quantise gets a histogram and a palette size. With 256 distinct colours it
 * must keep every one. With four jittered clusters it must come within distance2 3 of each centre.
 */
#include "core/export/palette_fitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/export/nearest_colour.h"

namespace cp::exporting {
namespace {

int brute_force_distance(const Palette& palette, Rgb colour) {
  // 1 << 30 stands for "none yet". Every palette tested has at least one entry, so it is always
  // replaced.
  int best = 1 << 30;
  for (const Rgb c : palette) best = std::min(best, distance2(c, colour));
  return best;
}

// The cells only narrow the search: every answer is as near as the nearest of all.
TEST(NearestColour, FindsTheNearestOfAllColours) {
  std::mt19937 random(3);
  // The mask keeps the low 24 bits of a draw, which cover any colour.
  const auto any_colour = [&] { return static_cast<Rgb>(random() & 0xFFFFFF); };
  for (const std::size_t size : {1u, 2u, 17u, 256u}) {
    Palette palette(size);
    std::generate(palette.begin(), palette.end(), any_colour);
    NearestColour nearest(palette);
    for (int i = 0; i < 20000; ++i) {
      const Rgb colour = any_colour();
      const auto match = nearest.find(colour);
      ASSERT_EQ(match.distance2, brute_force_distance(palette, colour)) << size;
      // The index must point at an entry at exactly that distance, which holds even when entries
      // tie.
      ASSERT_EQ(distance2(palette[static_cast<std::size_t>(match.index)], colour), match.distance2);
    }
  }
}

TEST(Quantiser, KeepsFewColoursExactly) {
  ColourHistogram histogram;
  // c takes the values 0, 40, …, 10200: 256 values. Times 97 they stay distinct and below 2^24,
  // with counts from 1 to 7.
  for (Rgb c = 0; c < 256 * 40; c += 40) histogram.add(c * 97, 1 + c % 7);
  Palette palette = quantise(histogram, 256);
  ASSERT_EQ(palette.size(), 256u);
  for (const auto& entry : histogram.entries())
    EXPECT_NE(std::find(palette.begin(), palette.end(), entry.colour), palette.end());
}

TEST(Quantiser, FindsTheCentresOfClusters) {
  const Palette centres{rgb(200, 30, 30), rgb(20, 180, 40), rgb(40, 60, 220), rgb(240, 240, 240)};
  std::mt19937 random(5);
  ColourHistogram histogram;
  for (const Rgb centre : centres) {
    for (int i = 0; i < 3000; ++i) {
      const auto jitter = [&](int value) {
        // Jitter of −6 to 6, clamped to 0..255, for 3,000 samples per cluster.
        return std::clamp(value + static_cast<int>(random() % 13) - 6, 0, 255);
      };
      histogram.add(rgb(jitter(red(centre)), jitter(green(centre)), jitter(blue(centre))));
    }
  }
  const Palette palette = quantise(histogram, 4);
  ASSERT_EQ(palette.size(), 4u);
  for (const Rgb centre : centres)
    EXPECT_LE(brute_force_distance(palette, centre), 3) << std::hex << centre;
}

}  // namespace
}  // namespace cp::exporting
