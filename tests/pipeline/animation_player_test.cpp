// The animation player's worker on a clock that the test steps: the images in turn, a new look
// in the middle of a delay, a stop while it waits, and a rendering that waits for a frame; the
// worker as a thread of its own and as turns on the user-interface thread's virtual clock.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "animation_pace.h"
#include "core/pipeline/animation_player.h"
#include "scripted_ui_thread.h"
#include "test_pictures.h"
#include "tests/common/step_gate.h"
#include "tests/common/stepped_clock.h"

namespace cp::testing {
namespace {

std::unique_ptr<decode::Animation> blinking_animation() {
  const SharedPicture picture = blinking_picture().decode();
  return std::get<decode::Decoded>(*picture.decoded()).animation->replay();
}

// The blinking GIF (red, then blue, 50 ms each) played for a box of 1 x 1 units; the player
// goes first, then the gate lets every step go, then the queue's worker is joined.
struct Player {
  explicit Player(Workers workers) : ui(workers) { player->set_look(look); }

  SteppedClock clock;  // outlives the animation that waits on it
  ScriptedUiThread ui;
  DecodeQueue queue{ui};
  StepGate gate{queue};
  AnimationPace pace{clock, ui.turns()};
  std::atomic<int> repaints = 0;
  Look look{DisplayMode::TopLeft, 1, 1, 0xFFFFFF, Scaling::Averaging, {1.0}};
  std::optional<AnimationPlayer> player{
      std::in_place, blinking_animation(), queue, [this] { ++repaints; },
      [this](const Interrupt& interrupt, std::chrono::milliseconds delay) {
        return clock.wait(interrupt, delay);
      }};

  ScriptedTurns* turns() { return ui.turns(); }

  std::optional<Rgb> shown() const {
    const PreparedSet frame = player->frame();
    if (frame.by_ratio.empty()) return std::nullopt;
    return colour_at(frame.by_ratio.front().pixels, 0, 0);
  }
};

class AnimationPlayerTest : public ::testing::TestWithParam<Workers> {};
INSTANTIATE_TEST_SUITE_P(Workers, AnimationPlayerTest, kEveryWay, workers_name);

TEST_P(AnimationPlayerTest, PreparesItsImagesInTurnEachAfterTheDelayOfTheOneBefore) {
  Player p(GetParam());
  EXPECT_EQ(p.shown(), std::nullopt);  // nothing before it starts
  p.player->start();
  p.pace.until_waits(1);
  EXPECT_EQ(p.shown(), kRed);
  EXPECT_EQ(p.player->frame().look, p.look);
  p.pace.tick();
  p.pace.until_waits(2);
  EXPECT_EQ(p.shown(), kBlue);
  p.pace.tick();
  p.pace.until_waits(3);
  EXPECT_EQ(p.shown(), kRed);
  EXPECT_EQ(p.pace.waits(), (std::vector<int>{50, 50, 50}));
  EXPECT_EQ(p.repaints, 3);
  EXPECT_EQ(p.gate.taken_on(std::this_thread::get_id()), p.turns() != nullptr);
}

// A new look wakes the worker in the middle of a delay: the current image is prepared for it at
// once, and the worker waits for what is left of the delay.
TEST_P(AnimationPlayerTest, ANewLookMidDelayPreparesTheCurrentImageAtOnce) {
  Player p(GetParam());
  p.player->start();
  p.pace.until_waits(1);
  if (p.turns()) p.turns()->advance(std::chrono::milliseconds(20));
  Look larger = p.look;
  larger.mode = DisplayMode::Stretch;
  larger.width = 4;
  larger.height = 3;
  p.player->set_look(larger);
  p.pace.until_waits(2);  // no tick

  const PreparedSet frame = p.player->frame();
  EXPECT_EQ(frame.look, larger);
  ASSERT_EQ(frame.by_ratio.size(), 1u);
  EXPECT_EQ(frame.by_ratio[0].pixels.width, 4);
  EXPECT_EQ(p.shown(), kRed);
  if (p.turns()) {
    EXPECT_EQ(p.turns()->next_due(), std::chrono::milliseconds(50));  // 30 ms left
  } else {
    EXPECT_LE(p.pace.waits()[1], 50);
  }

  p.pace.tick();
  p.pace.until_waits(3);
  EXPECT_EQ(p.shown(), kBlue);
  EXPECT_EQ(p.player->frame().look, larger);
  EXPECT_EQ(p.pace.waits().back(), 50);
  EXPECT_EQ(p.repaints, 3);
}

TEST_P(AnimationPlayerTest, GoingWhileItWaitsStopsTheWorkerWithoutATick) {
  Player p(GetParam());
  p.player->start();
  p.pace.until_waits(1);
  p.player.reset();
  p.pace.tick();  // a turn still scheduled finds the player gone
  EXPECT_EQ(p.pace.waits().size(), 1u);
  EXPECT_EQ(p.repaints, 1);
}

#ifndef __EMSCRIPTEN__

// Stops and new looks that meet the worker anywhere in its loop, on the real clock, round after
// round: every player ends (a hang is the test's time limit). Stops that met a waiting worker
// hung it now and then on Windows when the wait was made of std::stop_token's callbacks.
TEST(AnimationPlayer, StopsAndNewLooksMeetingTheWorkerAnywhereEndIt) {
  ScriptedUiThread ui;
  DecodeQueue queue{ui};
  Look look{DisplayMode::TopLeft, 1, 1, 0xFFFFFF, Scaling::Averaging, {1.0}};
  for (int round = 0; round < 300; ++round) {
    AnimationPlayer player(blinking_animation(), queue, [] {});
    player.set_look(look);
    player.start();
    if (round % 2 == 0) continue;
    look.width = 1 + round % 3;
    player.set_look(look);
  }
}
#endif

// A rendering to a file waits for the current image in the look given last; short of memory
// for it, it is told so instead of getting an image of another look. With turns nobody else
// would prepare it: the caller does.
TEST_P(AnimationPlayerTest, WaitingForAFrameGivesTheCurrentImageInTheLookGivenLast) {
  Player p(GetParam());
  EXPECT_TRUE(p.player->wait_for_frame());  // starts the worker
  EXPECT_TRUE(p.player->started());
  EXPECT_EQ(p.player->frame().look, p.look);
  EXPECT_EQ(p.shown(), kRed);

  p.pace.until_waits(1);
  EXPECT_EQ(p.shown(), kRed);  // the first image once, not again in its turn
  p.gate.fail(Step::Prepare);
  Look other = p.look;
  other.background_rgb = 0x123456;
  p.player->set_look(other);
  EXPECT_FALSE(p.player->wait_for_frame());
  EXPECT_EQ(p.player->frame().look, p.look);  // the last one prepared stays

  p.gate.fail(std::nullopt);
  other.width = 2;
  p.player->set_look(other);
  EXPECT_TRUE(p.player->wait_for_frame());
  EXPECT_EQ(p.player->frame().look, other);
  p.pace.tick();
  p.pace.until_waits(4);
  EXPECT_EQ(p.shown(), kBlue);
}

}  // namespace
}  // namespace cp::testing
