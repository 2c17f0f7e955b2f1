// A picture box's picture without a toolkit: what a paint draws while the decode queue's worker
// prepares the picture, and what the user-interface thread, run by the test, takes of it; the
// workers as threads of their own and as turns on the user-interface thread.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "animation_pace.h"
#include "core/pipeline/box_picture.h"
#include "scripted_elsewhere.h"
#include "scripted_ui_thread.h"
#include "test_pictures.h"
#include "tests/common/step_gate.h"
#include "tests/common/stepped_clock.h"

namespace cp::testing {
namespace {

// A box of 40 x 30 units painted at ratio 1 whose look the test changes; the box goes first,
// then the gate lets every step go, then the queue's worker is joined.
struct Box {
  explicit Box(Workers workers) : ui(workers) {
    box->set_animation_wait([this](const Interrupt& interrupt, std::chrono::milliseconds delay) {
      return clock.wait(interrupt, delay);
    });
  }

  SteppedClock clock;  // outlives the animation that waits on it
  ScriptedUiThread ui;
  DecodeQueue queue{ui};
  StepGate gate{queue};
  Look look{DisplayMode::TopLeft, 40, 30, 0xFFFFFF, Scaling::Averaging, {1.0}};
  AnimationPace pace{clock, ui.turns()};
  int repaints = 0;
  std::optional<BoxPicture> box{std::in_place, queue, [this] { return look; },
                                [this] { ++repaints; }};

  ScriptedTurns* turns() { return ui.turns(); }

  // A step that the worker takes is held until released. With turns a job runs whole in its
  // turn, which has not come before the test runs the turns: as good as held.
  void hold(Step step) {
    if (!turns()) gate.hold(step);
  }
  void until_held() {
    if (!turns()) gate.until_held();
  }

  // Runs the user-interface thread until the last picture given is prepared, or known to give
  // none.
  void settle() {
    while (!box->settled() && !::testing::Test::HasFailure()) ui.run_one();
  }

  // The colour in the middle of what a paint at ratio 1 draws; nothing when it draws nothing.
  std::optional<Rgb> shown() {
    const BoxDrawing drawing = box->drawing(1);
    if (drawing.pixels.empty()) return std::nullopt;
    return colour_at(drawing.pixels, drawing.pixels.width / 2, drawing.pixels.height / 2);
  }
};

class BoxPictureTest : public ::testing::TestWithParam<Workers> {};
INSTANTIATE_TEST_SUITE_P(Workers, BoxPictureTest, kEveryWay, workers_name);

TEST_P(BoxPictureTest, APictureIsPreparedOnTheWorkerOnceTheSettingHandlerIsDone) {
  Box b(GetParam());
  b.box->set_picture(solid_picture(40, 30, kRed));
  EXPECT_EQ(b.box->stage(), BoxPicture::Stage::Waiting);
  EXPECT_EQ(b.repaints, 1);
  EXPECT_EQ(b.gate.count(Step::Decode), 0);  // asked for once the user-interface thread runs

  b.settle();
  EXPECT_EQ(b.box->stage(), BoxPicture::Stage::Shown);
  EXPECT_EQ(b.repaints, 2);
  const BoxDrawing drawing = b.box->drawing(1);
  ASSERT_FALSE(drawing.pixels.empty());
  EXPECT_TRUE(drawing.exact);
  EXPECT_EQ(drawing.place, (Placed{0, 0, 40, 30}));
  EXPECT_EQ(colour_at(drawing.pixels, 20, 15), kRed);
  EXPECT_EQ(b.gate.count(Step::Decode), 1);
  EXPECT_EQ(b.gate.count(Step::Prepare), 1);
  EXPECT_EQ(b.gate.taken_on(std::this_thread::get_id()), b.turns() != nullptr);
}

// Until the new look is prepared, a paint stretches what was prepared for the old one.
TEST_P(BoxPictureTest, AChangeOfLookStretchesTheOldPixelsUntilTheNewOnesAreReady) {
  Box b(GetParam());
  b.box->set_picture(solid_picture(40, 30, kRed));
  b.settle();
  const std::uint64_t before = b.box->drawing(1).version;

  b.look.mode = DisplayMode::Stretch;
  b.look.width = 80;
  const BoxDrawing stretched = b.box->drawing(1);  // asks for the new look
  ASSERT_FALSE(stretched.pixels.empty());
  EXPECT_FALSE(stretched.exact);
  EXPECT_EQ(stretched.place, (Placed{0, 0, 80, 30}));
  EXPECT_EQ(stretched.pixels.width, 40);
  EXPECT_EQ(b.box->stage(), BoxPicture::Stage::Preparing);

  b.settle();
  const BoxDrawing exact = b.box->drawing(1);
  ASSERT_FALSE(exact.pixels.empty());
  EXPECT_TRUE(exact.exact);
  EXPECT_EQ(exact.pixels.width, 80);
  EXPECT_GT(exact.version, before);
  EXPECT_EQ(b.gate.count(Step::Prepare), 2);
}

// A picture given while the one before is prepared: that preparation finishes on the worker
// and is dropped, never shown.
TEST_P(BoxPictureTest, APreparationOfAReplacedPictureIsNeverShown) {
  Box b(GetParam());
  b.hold(Step::Prepare);
  b.box->set_picture(solid_picture(40, 30, kRed));
  b.ui.run_one();  // asks for it
  b.until_held();
  b.box->set_picture(solid_picture(40, 30, kBlue));
  b.gate.release();

  b.ui.until_posted(3);  // the red one's continuation
  b.ui.run_one();        // asks for the blue one
  b.ui.run_one();        // the red one's continuation: cancelled
  EXPECT_EQ(b.shown(), std::nullopt);
  b.settle();
  EXPECT_EQ(b.shown(), kBlue);
  EXPECT_EQ(b.gate.count(Step::Prepare), 2);
}

// Waiting for the picture needs no user-interface thread: a rendering to a file finishes what
// the box shows at its own ratio, and what was posted meanwhile changes nothing.
TEST_P(BoxPictureTest, FinishingPreparesAtTheRatioAskedForWithoutTheUserInterfaceThread) {
  Box b(GetParam());
  b.box->set_picture(solid_picture(40, 30, kRed));
  EXPECT_TRUE(b.box->finish(2));
  const BoxDrawing drawing = b.box->drawing(2);
  ASSERT_FALSE(drawing.pixels.empty());
  EXPECT_TRUE(drawing.exact);
  EXPECT_EQ(drawing.pixels.width, 80);
  EXPECT_EQ(b.shown(), kRed);

  b.ui.run_posted();
  if (b.turns()) b.turns()->run_due();  // the job's own turn finds it done
  EXPECT_EQ(b.box->stage(), BoxPicture::Stage::Shown);
  EXPECT_EQ(b.gate.count(Step::Prepare), 1);
}

TEST_P(BoxPictureTest, BytesThatGiveNoPictureLeaveTheBackgroundAlone) {
  Box b(GetParam());
  b.box->set_picture(solid_picture(40, 30, kRed));
  b.settle();
  b.box->set_picture(SharedPicture(std::string_view("BM not a bitmap")));
  b.settle();
  EXPECT_EQ(b.box->stage(), BoxPicture::Stage::Undecodable);
  EXPECT_EQ(b.shown(), std::nullopt);
  EXPECT_TRUE(b.box->finish(1));  // nothing to wait for: the background is all there is
}

// Short of memory for a new look, the box keeps what it shows and says so to a rendering to a
// file; the next change of look tries again.
TEST_P(BoxPictureTest, ShortOfMemoryForANewLookTheOldPixelsStay) {
  Box b(GetParam());
  b.box->set_picture(solid_picture(40, 30, kRed));
  b.settle();
  b.gate.fail(Step::Prepare);
  b.look.background_rgb = 0x00FF00;
  b.look.width = 50;
  b.box->drawing(1);
  b.settle();
  EXPECT_EQ(b.box->stage(), BoxPicture::Stage::ShortOfMemory);
  EXPECT_EQ(b.shown(), kRed);
  EXPECT_FALSE(b.box->drawing(1).exact);
  EXPECT_FALSE(b.box->finish(1));

  b.gate.fail(std::nullopt);
  b.look.width = 60;
  EXPECT_TRUE(b.box->finish(1));
  EXPECT_TRUE(b.box->drawing(1).exact);
}

// The box may go while the worker prepares its picture: what the worker posts then finds it
// gone and does nothing.
TEST_P(BoxPictureTest, ABoxThatGoesWhileItsPictureIsPreparedIsNotReachedAfterwards) {
  Box b(GetParam());
  b.hold(Step::Prepare);
  b.box->set_picture(solid_picture(40, 30, kRed));
  b.ui.run_one();
  b.until_held();
  b.box.reset();
  b.gate.release();
  b.ui.until_posted(2);
  b.ui.run_posted();
  EXPECT_EQ(b.repaints, 1);
}

// The first paint starts the animation, the worker prepares each image in turn and a paint
// draws the last one prepared; a new picture stops the worker at once, without a tick.
TEST_P(BoxPictureTest, AnAnimationPlaysFromTheFirstPaintAndStopsWhenReplaced) {
  Box b(GetParam());
  b.box->set_picture(blinking_picture());
  b.settle();
  EXPECT_EQ(b.box->stage(), BoxPicture::Stage::Animating);
  EXPECT_FALSE(b.box->animating());
  b.box->drawing(1);
  EXPECT_TRUE(b.box->animating());

  b.pace.until_waits(1);
  EXPECT_EQ(b.shown(), kRed);
  const int repaints = b.repaints;
  b.pace.tick();
  b.pace.until_waits(2);
  b.ui.run_posted();  // the worker's repaint, posted to the user-interface thread
  EXPECT_GT(b.repaints, repaints);
  EXPECT_EQ(b.shown(), kBlue);

  b.box->set_picture(solid_picture(40, 30, kRed));
  EXPECT_FALSE(b.box->animating());
  const std::size_t posted = b.ui.posted();
  b.pace.tick();  // a turn still scheduled finds the player gone: no repaint is asked for
  EXPECT_EQ(b.ui.posted(), posted);
  if (!b.turns()) {
    EXPECT_EQ(b.clock.delays().size(), 2u);
  }
}

// Where a front end has renderings done elsewhere (the page's worker), the event loop goes on
// while one is under way, and a later picture is the one shown whichever comes back first.
struct BoxElsewhere : Box {
  BoxElsewhere() : Box(Workers::Turns) { turns()->set_elsewhere(&elsewhere); }
  ScriptedElsewhere elsewhere;
};

TEST(BoxPictureElsewhere, ARenderingComesBackInATurnWhileTheEventLoopGoesOn) {
  BoxElsewhere b;
  b.box->set_picture(solid_picture(40, 30, kRed));
  b.ui.run_posted();  // asks for it
  EXPECT_EQ(b.box->stage(), BoxPicture::Stage::Preparing);
  EXPECT_EQ(b.elsewhere.waiting(), 1u);
  EXPECT_EQ(b.turns()->scheduled(), 0u);  // no turn of the loop is taken by it
  EXPECT_EQ(b.gate.count(Step::Decode), 0);
  ASSERT_TRUE(b.elsewhere.answer());
  EXPECT_EQ(b.box->stage(), BoxPicture::Stage::Preparing);  // until its continuation runs
  b.settle();
  EXPECT_EQ(b.shown(), kRed);
}

TEST(BoxPictureElsewhere, ALaterPictureIsShownWhicheverComesBackFirst) {
  BoxElsewhere b;
  b.box->set_picture(solid_picture(40, 30, kRed));
  b.ui.run_posted();
  b.box->set_picture(solid_picture(40, 30, kBlue));
  b.ui.run_posted();
  ASSERT_EQ(b.elsewhere.waiting(), 2u);
  ASSERT_TRUE(b.elsewhere.answer(1));  // the blue one first
  b.ui.run_posted();
  EXPECT_EQ(b.shown(), kBlue);
  ASSERT_TRUE(b.elsewhere.answer(0));  // then the red one, cancelled meanwhile
  b.ui.run_posted();
  EXPECT_EQ(b.shown(), kBlue);
  EXPECT_EQ(b.box->stage(), BoxPicture::Stage::Shown);
}

// A rendering to a file needs the picture now: the caller is held, and only what comes back
// from elsewhere is taken meanwhile, until the picture is there. Its continuation, run later,
// finds the result taken and changes nothing.
TEST(BoxPictureElsewhere, FinishingHoldsTheCallerUntilTheRenderingIsBack) {
  BoxElsewhere b;
  b.box->set_picture(solid_picture(40, 30, kRed));
  b.ui.run_posted();
  ASSERT_EQ(b.elsewhere.waiting(), 1u);
  b.turns()->while_held = [&] { return b.elsewhere.answer(); };
  EXPECT_TRUE(b.box->finish(1));
  EXPECT_EQ(b.turns()->holds(), 1);
  EXPECT_EQ(b.shown(), kRed);
  const int repaints = b.repaints;
  b.ui.run_posted();
  EXPECT_EQ(b.box->stage(), BoxPicture::Stage::Shown);
  EXPECT_EQ(b.repaints, repaints);
  EXPECT_EQ(b.elsewhere.waiting(), 0u);
}

#ifndef __EMSCRIPTEN__
// The box may go while its animation's worker prepares an image and posts a repaint: the
// worker stops before anything it uses goes. Which comes first is up to the threads, so a few
// rounds let the sanitizers see the order that matters.
TEST(BoxPicture, ABoxThatGoesWhileItsAnimationPreparesAnImageStopsTheWorkerFirst) {
  for (int round = 0; round < 5; ++round) {
    Box b(Workers::OwnThreads);
    b.box->set_picture(blinking_picture());
    b.settle();
    b.box->drawing(1);
    b.clock.until_waits(1);
    b.ui.run_posted();  // nothing posted holds on to the box any more
    const int repaints = b.repaints;
    b.gate.hold(Step::Prepare);
    b.clock.tick();
    b.gate.until_held();
    std::thread going([&] { b.box.reset(); });
    b.gate.release();
    going.join();
    b.ui.run_posted();
    EXPECT_EQ(b.repaints, repaints);
  }
}

#endif

}  // namespace
}  // namespace cp::testing
