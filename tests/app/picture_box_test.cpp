#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <variant>

#include "core/model/properties.h"
#include "core/picture/bmp_encoder.h"
#include "qt/preview/picture_box.h"
#include "tests/app/started_program.h"
#include "tests/app/stepped_clock.h"
#include "tests/common/jpeg_writer.h"

namespace cp::testing {
namespace {

namespace preview = preview_window;
namespace panel = control_panel;

std::string as_bytes(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// A 40 x 30 picture, red all over.
std::string red_bmp() {
  std::vector<std::uint8_t> rgb(40 * 30 * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 255;
  return as_bytes(encode_bmp24(40, 30, rgb, 40 * 3));
}

// Two 1 x 1 images, red then blue, each shown for 50 ms (delay 5).
std::string blinking_gif() {
  const std::uint8_t bytes[] = {
      'G',  'I',  'F', '8', '9', 'a',  1, 0, 1, 0, 0x80, 0, 0,  // screen 1 x 1, 2-colour table
      0xFF, 0,    0,   0,   0,   0xFF,                          // red, blue
      0x21, 0xF9, 4,   0,   5,   0,    0, 0,                    // delay 5, no transparency
      0x2C, 0,    0,   0,   0,   1,    0, 1, 0, 0, 2,    2, 0x44, 0x01, 0,  // codes clear, 0, end
      0x21, 0xF9, 4,   0,   5,   0,    0, 0,                                //
      0x2C, 0,    0,   0,   0,   1,    0, 1, 0, 0, 2,    2, 0x4C, 0x01, 0,  // codes clear, 1, end
      0x3B};
  return {reinterpret_cast<const char*>(bytes), sizeof bytes};
}

PictureBox* box_of(ProgramUnderTest& run, ElementNumber slot) {
  return static_cast<PictureBox*>(run.widget(preview::kWindow, slot));
}

// What the box shows once its picture is decoded.
QColor shown(PictureBox* box, int x, int y) {
  box->finish_decoding();
  return box->grab().toImage().pixelColor(x, y);
}

void write_picture(ProgramUnderTest& run, ElementNumber slot, std::string bytes) {
  run.program.write_property(preview::kWindow, slot, prop::picture_box::kPicture, std::move(bytes));
}

TEST(PictureBox, ASlotShowsItsPictureCentredOnWhiteAndEmptyBytesLeaveWhite) {
  ProgramUnderTest run;
  run.start_past_support();
  PictureBox* slot = box_of(run, preview::图片框2);
  write_picture(run, preview::图片框2, red_bmp());
  EXPECT_EQ(shown(slot, 13 + 20, 18 + 15), QColor(255, 0, 0));
  EXPECT_EQ(shown(slot, 5, 5), QColor(255, 255, 255));
  write_picture(run, preview::图片框2, std::string());
  EXPECT_EQ(shown(slot, 33, 33), QColor(255, 255, 255));
  // Bytes that are no picture are kept, and the slot shows white.
  write_picture(run, preview::图片框2, "text");
  EXPECT_EQ(shown(slot, 33, 33), QColor(255, 255, 255));
  EXPECT_EQ(as_text(run.program.read_property(preview::kWindow, preview::图片框2,
                                              prop::picture_box::kPicture)),
            "text");
}

struct Probe {
  int x, y;
  std::variant<QPalette::ColorRole, QColor> colour;
};

struct BorderCase {
  const char* name;
  int style;
  int frame;  // its width: the client area starts there
  std::vector<Probe> probes;
};

class BorderTest : public ::testing::TestWithParam<BorderCase> {};

// A property write gives a slot a frame; the picture is placed in the client area inside it.
TEST_P(BorderTest, TheFrameIsDrawnAndThePictureIsPlacedInsideIt) {
  const BorderCase& c = GetParam();
  ProgramUnderTest run;
  run.start_past_support();
  PictureBox* slot = box_of(run, preview::图片框2);
  write_picture(run, preview::图片框2, red_bmp());
  run.program.write_property(preview::kWindow, preview::图片框2, prop::picture_box::kDisplayMode,
                             0);
  run.program.write_property(preview::kWindow, preview::图片框2, prop::picture_box::kBorderStyle,
                             c.style);
  EXPECT_EQ(slot->client_rect(),
            QRect(0, 0, 67, 67).adjusted(c.frame, c.frame, -c.frame, -c.frame));
  slot->finish_decoding();
  const QImage shown = slot->grab().toImage();
  for (const Probe& probe : c.probes) {
    const auto* role = std::get_if<QPalette::ColorRole>(&probe.colour);
    const QColor want = role ? slot->palette().color(*role) : std::get<QColor>(probe.colour);
    EXPECT_EQ(shown.pixelColor(probe.x, probe.y).name(), want.name())
        << "at " << probe.x << ", " << probe.y;
  }
  EXPECT_EQ(shown.pixelColor(c.frame, c.frame), QColor(255, 0, 0));  // the picture's corner
  EXPECT_EQ(shown.pixelColor(c.frame + 39, c.frame + 29), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(c.frame + 40, c.frame + 30), QColor(255, 255, 255));

  // Centre-fit places it in the middle of the client area.
  run.program.write_property(preview::kWindow, preview::图片框2, prop::picture_box::kDisplayMode,
                             2);
  slot->finish_decoding();
  const int inside = 67 - 2 * c.frame;
  const QPoint corner(c.frame + (inside - 40) / 2, c.frame + (inside - 30) / 2);
  const QImage centred = slot->grab().toImage();
  EXPECT_EQ(centred.pixelColor(corner), QColor(255, 0, 0));
  EXPECT_EQ(centred.pixelColor(corner - QPoint(1, 1)), QColor(255, 255, 255));
}

using Role = QPalette::ColorRole;

INSTANTIATE_TEST_SUITE_P(
    PictureBox, BorderTest,
    ::testing::Values(
        BorderCase{"SunkenEdge",
                   1,
                   2,
                   {{0, 0, Role::Dark},
                    {1, 1, Role::Shadow},
                    {66, 66, Role::Light},
                    {65, 65, Role::Midlight},
                    {66, 0, Role::Light}}},
        BorderCase{"RaisedFrame",
                   2,
                   3,
                   {{0, 0, Role::Midlight},
                    {1, 1, Role::Light},
                    {2, 2, Role::Button},
                    {66, 66, Role::Shadow},
                    {65, 65, Role::Dark},
                    {64, 64, Role::Button}}},
        BorderCase{"ThinSunkenEdge", 3, 1, {{0, 0, Role::Dark}, {66, 66, Role::Light}}},
        BorderCase{"SunkenEdgeInsideARaisedFrame",
                   4,
                   5,
                   {{0, 0, Role::Midlight},
                    {2, 2, Role::Button},
                    {3, 3, Role::Dark},
                    {4, 4, Role::Shadow},
                    {66, 66, Role::Shadow},
                    {63, 63, Role::Light},
                    {62, 62, Role::Midlight}}},
        BorderCase{"SingleLine",
                   5,
                   1,
                   {{0, 0, QColor(0, 0, 0)}, {66, 66, QColor(0, 0, 0)}, {33, 0, QColor(0, 0, 0)}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PictureBox, AnAnimatedGifPlaysItsImagesInTurnAndStopsAtOnceWhenReplaced) {
  ProgramUnderTest run;
  run.start_past_support();
  PictureBox* slot = box_of(run, preview::图片框9);
  SteppedClock clock;
  slot->set_animation_wait([&](std::stop_token stop, std::chrono::milliseconds delay) {
    return clock.wait(stop, delay);
  });
  write_picture(run, preview::图片框9, blinking_gif());
  EXPECT_EQ(shown(slot, 33, 33), QColor(255, 0, 0));  // the first paint starts the animation
  clock.until_waits(1);
  clock.tick();
  clock.until_waits(2);
  EXPECT_EQ(shown(slot, 33, 33), QColor(0, 0, 255));
  clock.tick();
  clock.until_waits(3);
  EXPECT_EQ(shown(slot, 33, 33), QColor(255, 0, 0));
  EXPECT_EQ(clock.delays(), (std::vector<int>{50, 50, 50}));

  // The worker is waiting on the clock; replacing the picture stops it without a tick.
  write_picture(run, preview::图片框9, red_bmp());
  EXPECT_FALSE(slot->animating());
  EXPECT_EQ(shown(slot, 33, 33), QColor(255, 0, 0));
}

// The store keeps the file's bytes, shared with the slot, and nothing decoded: the full-size
// picture lives only until the slot has prepared it.
TEST(PictureBox, AChosenPictureSharesItsBytesAndTheStoreKeepsNoDecodedPicture) {
  ProgramUnderTest run;
  run.start_past_support();
  const std::string red = red_bmp();
  run.platform.files["/pictures/red.bmp"] = {{red.begin(), red.end()}, {}};
  run.platform.dialog_answers.push_back("/pictures/red.bmp");
  run.click(control_panel::kWindow, control_panel::按钮1);
  const SharedPicture stored = as_picture(
      run.program.read_property(preview::kWindow, preview::图片框2, prop::picture_box::kPicture));
  PictureBox* slot = box_of(run, preview::图片框2);
  EXPECT_EQ(stored.decoded(), nullptr);
  EXPECT_EQ(slot->picture().bytes().data(), stored.bytes().data());
  EXPECT_EQ(shown(slot, 33, 33), QColor(255, 0, 0));
  EXPECT_EQ(slot->picture().decoded(), nullptr);
}

// The worker repaints an animated slot every 50 ms; while a large picture is decoded for
// another slot, the user-interface thread must keep painting it.
TEST(PictureBox, AnAnimationKeepsPlayingWhileALargePictureIsDecoded) {
  ProgramUnderTest run;
  run.start_past_support();
  const auto large = grey_jpeg(8000, 6000);  // 48 megapixels
  run.platform.files["/pictures/large.jpg"] = {large, {}};
  write_picture(run, preview::图片框9, blinking_gif());
  PictureBox* animated = box_of(run, preview::图片框9);
  animated->finish_decoding();
  animated->window()->show();
  QTest::qWait(200);  // playing

  std::vector<qint64> paints;
  QElapsedTimer clock;
  clock.start();
  struct PaintRecorder : QObject {
    std::vector<qint64>* paints;
    QElapsedTimer* clock;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) paints->push_back(clock->elapsed());
      return false;
    }
  } recorder;
  recorder.paints = &paints;
  recorder.clock = &clock;
  animated->installEventFilter(&recorder);

  run.platform.dialog_answers.push_back("/pictures/large.jpg");
  static_cast<QPushButton*>(run.widget(panel::kWindow, panel::按钮1))->click();
  const qint64 started = clock.elapsed();
  while (run.program.decoding() && clock.elapsed() < 60'000) QTest::qWait(5);
  const qint64 decoded = clock.elapsed();
  animated->removeEventFilter(&recorder);

  ASSERT_GT(decoded - started, 200) << "the decoding was too short to tell anything";
  qint64 widest = 0;
  for (std::size_t i = 1; i < paints.size(); ++i) {
    if (paints[i] > started && paints[i - 1] < decoded)
      widest = std::max(widest, paints[i] - paints[i - 1]);
  }
  EXPECT_GT(paints.size(), 3u);
  EXPECT_LE(widest, 100) << "widest gap between two paints of the animated slot, in ms";
}

}  // namespace
}  // namespace cp::testing
