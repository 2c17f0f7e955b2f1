#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

#include "app/model/properties.h"
#include "panel/bmp_file.h"
#include "preview/decode_handoff.h"
#include "preview/placement.h"
#include "tests/app/started_program.h"

namespace cp::testing {
namespace {

namespace preview = preview_window;

struct Fit {
  int pw, ph;
  Placed want;
};

TEST(Placement, CentreFitInASixtySevenPixelSlot) {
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

std::string as_bytes(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A 40 x 30 picture, red all over.
std::string red_bmp() {
  std::vector<std::uint8_t> rgb(40 * 30 * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 255;
  return as_bytes(encode_bmp24(40, 30, rgb, 40 * 3));
}

// Two 1 x 1 images, red then blue, each shown for 50 ms (delay 5).
std::string blinking_gif() {
  const std::uint8_t bytes[] = {
      'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,  // screen 1 x 1, 2-colour table
      0xFF, 0, 0, 0, 0, 0xFF,                                 // red, blue
      0x21, 0xF9, 4, 0, 5, 0, 0, 0,                           // delay 5, no transparency
      0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0,   // codes clear, 0, end
      0x21, 0xF9, 4, 0, 5, 0, 0, 0,                           //
      0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0,   // codes clear, 1, end
      0x3B};
  return {reinterpret_cast<const char*>(bytes), sizeof bytes};
}

QColor pixel(QWidget* widget, int x, int y) { return widget->grab().toImage().pixelColor(x, y); }

TEST(PictureBox, ASlotShowsItsPictureCentredOnWhiteAndEmptyBytesLeaveWhite) {
  ProgramUnderTest run;
  run.start_past_support();
  QWidget* slot = run.widget(preview::kWindow, preview::图片框2);
  run.program.write_property(preview::kWindow, preview::图片框2, prop::picture_box::kPicture, red_bmp());
  EXPECT_EQ(pixel(slot, 13 + 20, 18 + 15), QColor(255, 0, 0));
  EXPECT_EQ(pixel(slot, 5, 5), QColor(255, 255, 255));
  run.program.write_property(preview::kWindow, preview::图片框2, prop::picture_box::kPicture, std::string());
  EXPECT_EQ(pixel(slot, 33, 33), QColor(255, 255, 255));
  // Bytes that are no picture are kept, and the slot shows white.
  run.program.write_property(preview::kWindow, preview::图片框2, prop::picture_box::kPicture, std::string("text"));
  EXPECT_EQ(pixel(slot, 33, 33), QColor(255, 255, 255));
  EXPECT_EQ(as_text(run.program.read_property(preview::kWindow, preview::图片框2, prop::picture_box::kPicture)),
            "text");
}

TEST(PictureBox, AnAnimatedGifPlaysAndStopsWhenItsPictureIsReplaced) {
  ProgramUnderTest run;
  run.start_past_support();
  QWidget* slot = run.widget(preview::kWindow, preview::图片框9);
  run.program.write_property(preview::kWindow, preview::图片框9, prop::picture_box::kPicture, blinking_gif());
  std::set<QRgb> seen;
  QElapsedTimer waited;
  waited.start();
  while (seen.size() < 2 && waited.elapsed() < 5000) {
    QTest::qWait(20);  // lets the worker's repaint requests through
    seen.insert(pixel(slot, 33, 33).rgb());
  }
  EXPECT_TRUE(seen.contains(QColor(255, 0, 0).rgb()));
  EXPECT_TRUE(seen.contains(QColor(0, 0, 255).rgb()));
  run.program.write_property(preview::kWindow, preview::图片框9, prop::picture_box::kPicture, red_bmp());
  QTest::qWait(120);
  EXPECT_EQ(pixel(slot, 33, 33), QColor(255, 0, 0));
}

TEST(PictureBox, AChosenPictureIsDecodedOnceAndShown) {
  ProgramUnderTest run;
  run.start_past_support();
  const std::string red = red_bmp();
  run.platform.files["/pictures/red.bmp"] = {{red.begin(), red.end()}, {}};
  run.platform.dialog_answers.push_back("/pictures/red.bmp");
  run.click(control_panel::kWindow, control_panel::按钮1);
  // The slot took the action's result: nothing is left on offer for these bytes.
  EXPECT_FALSE(claim_decoded(red, true));
  EXPECT_EQ(pixel(run.widget(preview::kWindow, preview::图片框2), 33, 33), QColor(255, 0, 0));
}

TEST(DecodeHandoff, OnlyTheSameBytesWithTheSameSettingClaimTheResultAndOnlyOnce) {
  const std::string red = red_bmp();
  offer_decoded(red, true, decode::decode(decode::Bytes(reinterpret_cast<const std::uint8_t*>(red.data()), red.size())));
  EXPECT_FALSE(claim_decoded(red.substr(1), true));
  EXPECT_FALSE(claim_decoded(red, false));
  EXPECT_TRUE(claim_decoded(red, true));
  EXPECT_FALSE(claim_decoded(red, true));
}

}  // namespace
}  // namespace cp::testing
