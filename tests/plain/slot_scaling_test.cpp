// A slot shows a JPEG decoded smaller (libjpeg's DCT scaling) when it is shown at an eighth of
// its size or less. The slot's pixels then differ a little from those of the whole picture
// scaled down; for the embedded slot pictures they stay within one level on average.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <variant>

#include "core/decode/decode.h"
#include "core/picture/prepare.h"
#include "core/pipeline/box_rendering.h"
#include "program/names/bindings.h"

namespace cp {
namespace {

const decode::Decoded& decoded(const decode::Result& result) {
  return std::get<decode::Decoded>(result);
}

double mean_difference(const DisplayPixels& a, const DisplayPixels& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.bgrx.size(); ++i) sum += std::abs(a.bgrx[i] - b.bgrx[i]);
  return a.bgrx.empty() ? 0 : sum / static_cast<double>(a.bgrx.size());
}

TEST(SlotScaling, DecodedSmallerTheSlotsStayWithinOneLevelOfTheWholePicture) {
  int decoded_smaller = 0;
  for (const bindings::SlotRow& row : bindings::kSlotRows) {
    for (const double ratio : {1.0, 2.0}) {
      const Place& place = row.slot_place;
      const Look look{DisplayMode::CentreFit, place.width, place.height, 0xFFFFFF,
                      Scaling::Averaging,     {ratio}};
      const decode::ShownWithin shown{static_cast<int>(std::ceil(place.width * ratio)),
                                      static_cast<int>(std::ceil(place.height * ratio))};
      const decode::Result whole = decode::decode(row.default_picture.bytes);
      const decode::Result smaller = decode::decode(row.default_picture.bytes, true, shown);
      ASSERT_TRUE(std::holds_alternative<decode::Decoded>(whole)) << row.default_picture.name;
      ASSERT_TRUE(std::holds_alternative<decode::Decoded>(smaller)) << row.default_picture.name;
      const decode::Picture& full = decoded(whole).still;
      const decode::Decoded& small = decoded(smaller);
      if (small.own_width == 0) continue;  // decoded at its own size: nothing changes
      ++decoded_smaller;
      EXPECT_EQ(small.own_width, full.width);
      EXPECT_EQ(small.own_height, full.height);
      const PreparedSet want = prepare_set(full, look);
      const PreparedSet got = prepare_set(small.still, small.own_width, small.own_height, look);
      ASSERT_EQ(got.by_ratio.size(), 1u);
      EXPECT_EQ(got.by_ratio[0].placed, want.by_ratio[0].placed);
      ASSERT_EQ(got.by_ratio[0].pixels.bgrx.size(), want.by_ratio[0].pixels.bgrx.size());
      const double difference = mean_difference(got.by_ratio[0].pixels, want.by_ratio[0].pixels);
      EXPECT_LE(difference, 1.0) << row.default_picture.name << " at ratio " << ratio;
    }
  }
  EXPECT_GT(decoded_smaller, 0) << "no slot picture was decoded smaller";
}

// A screen at twice the units prepares a slot from a decoding of its own, so what the export
// (one pixel a unit) shows is the same whatever screen the window is on.
TEST(SlotScaling, EachRatioIsPreparedFromItsOwnDecoding) {
  const SharedPicture picture = SharedPicture::borrowed(assets::slot3_jpg.bytes);
  Look look{DisplayMode::CentreFit, 67, 67, 0xFFFFFF, Scaling::Averaging, {1.0}};
  const BoxRendering alone = render_for_box(picture, look, true);
  look.ratios = {2.0, 1.0};
  const BoxRendering both = render_for_box(picture, look, true);
  ASSERT_TRUE(alone.prepared.at(1.0) && both.prepared.at(1.0) && both.prepared.at(2.0));
  EXPECT_EQ(both.prepared.at(1.0)->pixels.bgrx, alone.prepared.at(1.0)->pixels.bgrx);
  EXPECT_EQ(both.prepared.at(2.0)->pixels.width, 114);
  EXPECT_EQ(both.picture_width, 876);
}

}  // namespace
}  // namespace cp
