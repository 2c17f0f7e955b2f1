#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <variant>

#include "core/model/properties.h"
#include "core/picture/bmp_encoder.h"
#include "core/pipeline/picture_loading.h"
#include "qt/preview/picture_box.h"
#include "tests/app/events.h"
#include "tests/app/pipeline_watch.h"
#include "tests/app/started_program.h"
#include "tests/common/blinking_gif.h"
#include "tests/common/stepped_clock.h"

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

  // A picture chosen for the slot is decoded for that very client area.
  const decode::ShownWithin decoded_for = shown_in_box([&](int property) {
    return run.program.read_property(preview::kWindow, preview::图片框2, property);
  });
  EXPECT_EQ(decoded_for.width, slot->client_rect().width());
  EXPECT_EQ(decoded_for.height, slot->client_rect().height());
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
  SteppedClock clock;  // outlives the animation that waits on it
  ProgramUnderTest run;
  run.start_past_support();
  PictureBox* slot = box_of(run, preview::图片框9);
  slot->set_animation_wait([&](const Interrupt& interrupt, std::chrono::milliseconds delay) {
    return clock.wait(interrupt, delay);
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

// The program started and settled, its support window's farewell forgotten, and slot 9 playing
// the blinking GIF on a clock that the test steps: it shows its first image, red.
struct AnimatedSlot {
  SteppedClock clock;  // outlives the animation that waits on it
  ProgramUnderTest run;
  PictureBox* box = nullptr;

  AnimatedSlot() {
    run.start_past_support();
    run.settle();
    run.platform.boxes.clear();
    box = box_of(run, preview::图片框9);
    box->set_animation_wait([this](const Interrupt& interrupt, std::chrono::milliseconds delay) {
      return clock.wait(interrupt, delay);
    });
    write_picture(run, preview::图片框9, blinking_gif());
    EXPECT_EQ(shown(box, 33, 33), QColor(255, 0, 0));
    clock.until_waits(1);
  }
};

// While a chosen picture waits at its decoding (held there by the test), the windows go on: the
// animated slot shows its next image, posted events run, and no step of the picture pipeline,
// the file's reading included, is taken on the user-interface thread.
TEST(PictureBox, TheWindowsGoOnWhileAChosenPictureIsDecoded) {
  AnimatedSlot slot;
  ProgramUnderTest& run = slot.run;
  PictureBox* animated = slot.box;
  SteppedClock& clock = slot.clock;
  PipelineWatch watch(run.program.decode_queue());

  const std::string red = red_bmp();
  run.platform.files["/pictures/red.bmp"] = {{red.begin(), red.end()}, {}};
  watch.hold(Step::Decode);
  run.platform.dialog_answers.push_back("/pictures/red.bmp");
  static_cast<QPushButton*>(run.widget(panel::kWindow, panel::按钮1))->click();
  watch.until_held();

  clock.tick();
  clock.until_waits(2);
  EXPECT_TRUE(events_run());
  EXPECT_EQ(animated->grab().toImage().pixelColor(33, 33), QColor(0, 0, 255));
  EXPECT_TRUE(run.program.decoding());

  watch.release();
  run.finish_decoding();
  EXPECT_EQ(shown(box_of(run, preview::图片框2), 33, 33), QColor(255, 0, 0));
  EXPECT_GE(watch.count(Step::Read), 1);
  EXPECT_GE(watch.count(Step::Prepare), 2);  // the chosen picture and the animation's images
  EXPECT_FALSE(watch.taken_on(std::this_thread::get_id()));
}

// An export while an animated slot's current image cannot be prepared for the export's look
// (memory runs short) is refused; it never passes an earlier image off as the composition.
TEST(PictureBox, AnExportThatCannotHaveAnAnimationsCurrentImageIsRefused) {
  AnimatedSlot slot;
  ProgramUnderTest& run = slot.run;

  PipelineWatch watch(run.program.decode_queue());
  watch.fail(Step::Prepare);
  run.program.write_property(preview::kWindow, preview::图片框9, prop::picture_box::kBackground,
                             rgb(0x00FF00));  // a new look: the image is prepared again
  run.platform.dialog_answers.push_back("/pictures/joke");
  run.click(panel::kWindow, panel::按钮9);
  ASSERT_EQ(run.platform.boxes.size(), 1u);
  EXPECT_EQ(run.platform.boxes[0].title, "错误");
  EXPECT_FALSE(run.platform.files.contains("/pictures/joke.bmp"));
}

}  // namespace
}  // namespace cp::testing
