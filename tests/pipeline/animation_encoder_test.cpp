// The animation encoder's worker against the caller that renders the frames: a composition of
// one animated picture box on a window system that shows nothing, its GIF read back by
// stb_image, which shares no code with the writer. The worker runs as a thread of its own and
// as turns on the caller's event loop.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/host/animated_composition.h"
#include "core/host/animation_encoder.h"
#include "core/host/composition.h"
#include "core/model/properties.h"
#include "scripted_ui_thread.h"
#include "test_pictures.h"
#include "tests/export/gif_reading.h"

namespace cp::testing {
namespace {

// A picture box that shows the still picture it is given and nothing else: all that an
// animated composition asks of its boxes. It notes the threads it is rendered on, and fails
// its renderings for the given reason, if any.
class StillBox : public NativeControl, public PictureBoxView {
 public:
  StillBox(std::vector<std::thread::id>& rendered_on, std::optional<RenderFailure> failure)
      : rendered_on_(rendered_on), failure_(failure) {}

  ControlView view() override { return static_cast<PictureBoxView*>(this); }
  void set_border_style(int) override {}
  void set_background(std::int32_t) override {}
  void set_picture(const SharedPicture&) override {}
  void set_display_mode(DisplayMode) override {}
  void set_animate(bool) override {}
  Place place() const override { return {}; }
  void set_place(const Place&) override {}
  bool visible() const override { return true; }
  void set_visible(bool) override {}
  bool enabled() const override { return true; }
  void set_enabled(bool) override {}
  bool has_focus() const override { return false; }
  void show_still(const decode::Picture* still) override {
    still_ = still ? std::optional(*still) : std::nullopt;
  }
  Rendering render(double) override {
    rendered_on_.push_back(std::this_thread::get_id());
    if (failure_) return *failure_;
    if (!still_) return RenderFailure::PictureNotPrepared;
    return *still_;
  }

 private:
  std::vector<std::thread::id>& rendered_on_;
  std::optional<RenderFailure> failure_;
  std::optional<decode::Picture> still_;
};

// A window system of picture boxes that are never shown; nothing is posted to it, as a still
// box uses no pipeline.
class StillBoxes : public WindowSystem {
 public:
  StillBoxes(std::optional<RenderFailure> failing, Turns* turns)
      : failure(failing), turns_(turns) {}

  void post(std::function<void()>) override { ADD_FAILURE() << "nothing is posted"; }
  // The composition's decode queue takes turns where the encoder does: no thread is started.
  Turns* turns() override { return turns_; }
  std::unique_ptr<NativeWindow> create_window(const ElementDecl&, const WindowFrame&, NativeWindow*,
                                              WindowEvents&) override {
    return nullptr;
  }
  std::unique_ptr<NativeControl> create_control(const ElementDecl&, NativeSurface&, ElementEvents&,
                                                DecodeQueue&) override {
    return std::make_unique<StillBox>(rendered_on, failure);
  }
  std::unique_ptr<NativeSurface> create_hidden_surface() override {
    return std::make_unique<NativeSurface>();
  }
  void delete_destroyed_windows() override {}
  std::unique_ptr<EventLoop> make_loop() override { return nullptr; }
  int run_main_loop() override { return 0; }
  void quit(int) override {}
  void set_busy(bool) override {}
  std::optional<std::size_t> choose(std::span<const MenuEntry>, Point, NativeWindow&) override {
    return std::nullopt;
  }

  std::vector<std::thread::id> rendered_on;  // by the caller only
  std::optional<RenderFailure> failure;      // of every rendering, given when made

 private:
  Turns* turns_;
};

constexpr ElementNumber kBox = 1;

// A window holding one picture box that plays the blinking GIF (red, then blue, 5 cs each).
WindowDecl blinking_window() {
  return {1,
          {{.kind = Kind::Window, .number = 0},
           {.kind = Kind::PictureBox,
            .name = "box",
            .number = kBox,
            .place = {0, 0, 1, 1},
            .properties = {{prop::picture_box::kPicture, blinking_picture()}}}}};
}

// Holds the encoder's worker where it reports room until the test lets it go on.
class RoomGate {
 public:
  void room() {
    std::unique_lock guard(mutex_);
    ++reports_;
    changed_.notify_all();
    changed_.wait(guard, [&] { return !holding_; });
  }
  void until_reported() {
    std::unique_lock guard(mutex_);
    changed_.wait(guard, [&] { return reports_ > 0; });
  }
  void release() {
    std::lock_guard guard(mutex_);
    holding_ = false;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int reports_ = 0;
  bool holding_ = true;
};

struct Encoding {
  explicit Encoding(Workers workers, std::optional<RenderFailure> failure = std::nullopt)
      : turns(workers == Workers::Turns ? std::make_unique<ScriptedTurns>() : nullptr),
        system(failure, turns.get()) {}

  // The encoder's turns, if it takes turns.
  Turns* on() { return turns.get(); }

  std::unique_ptr<ScriptedTurns> turns;
  StillBoxes system;
  WindowDecl window = blinking_window();
  Composition composition{system, window, kBox};
  AnimatedComposition frames{composition};
};

class AnimationEncoderTest : public ::testing::TestWithParam<Workers> {};
INSTANTIATE_TEST_SUITE_P(Workers, AnimationEncoderTest, kEveryWay, workers_name);

// With turns, the caller that waits for room encodes a frame itself, and finishing encodes what
// still waits.
TEST_P(AnimationEncoderTest, EncodesTheCycleOnItsWorkerWhileTheCallerRendersEveryMomentTwice) {
  Encoding e(GetParam());
  AnimationEncoder encoder(e.frames, 1, {}, e.on());
  while (encoder.step(true)) {
  }
  const EncodedAnimation encoded = encoder.finish();
  ASSERT_EQ(encoded.error, "");
  EXPECT_TRUE(encoder.finished());

  const exporting::check::ReadFrames read = exporting::check::read_with_stb(encoded.gif);
  ASSERT_EQ(read.frames.size(), 2u);
  EXPECT_EQ(colour_at(read.frames[0], 0, 0), kRed);
  EXPECT_EQ(colour_at(read.frames[1], 0, 0), kBlue);
  EXPECT_EQ(read.delays_cs, (std::vector<int>{5, 5}));
  EXPECT_EQ(e.system.rendered_on,
            std::vector<std::thread::id>(4, std::this_thread::get_id()));  // two moments, twice
}

// While the worker is busy with a frame, the caller renders two more and then waits: memory
// does not grow with the cycle. Going midway stops the worker.
// A rendering that fails ends the encoding with its own reason: no display is no shortage of
// memory.
TEST_P(AnimationEncoderTest, AFailedRenderingEndsTheEncodingWithItsReason) {
  for (const RenderFailure failure : {RenderFailure::OutOfMemory, RenderFailure::NoDrawingSurface,
                                      RenderFailure::PictureNotPrepared}) {
    Encoding e(GetParam(), failure);
    AnimationEncoder encoder(e.frames, 1, {}, e.on());
    while (encoder.step(true)) {
    }
    const EncodedAnimation encoded = encoder.finish();
    EXPECT_EQ(encoded.error, message(failure));
    EXPECT_TRUE(encoded.gif.empty());
  }
}

// With turns, the frames wait until a turn takes one: a turn not yet run is as good as held.
TEST_P(AnimationEncoderTest, TheCallerRendersAtMostTwoFramesAheadOfTheWorker) {
  Encoding e(GetParam());
  RoomGate gate;
  std::atomic<int> rooms = 0;
  std::optional<AnimationEncoder> encoder(
      std::in_place, e.frames, 1,
      [&] {
        ++rooms;
        if (!e.turns) gate.room();
      },
      e.on());
  EXPECT_TRUE(encoder->step(false));
  if (e.turns) {
    EXPECT_TRUE(e.turns->run_one());
  } else {
    gate.until_reported();  // the worker took the first frame and is held
  }
  EXPECT_EQ(rooms, 1);
  EXPECT_TRUE(encoder->step(false));
  EXPECT_TRUE(encoder->step(false));
  EXPECT_FALSE(encoder->has_room());
  EXPECT_TRUE(encoder->step(false));  // no room: renders nothing
  EXPECT_EQ(e.system.rendered_on.size(), 3u);
  EXPECT_FALSE(encoder->finished());

  gate.release();
  encoder.reset();
  if (e.turns) e.turns->run_due();  // the turns still scheduled find the encoder gone
  EXPECT_EQ(e.system.rendered_on.size(), 3u);
  if (e.turns) {
    EXPECT_EQ(rooms, 1);
  }
}

#ifndef __EMSCRIPTEN__
// Turns driven as a front end drives them (a frame or two whenever there is room, the rest in
// the turns) write the very file that the worker thread writes.
TEST(AnimationEncoder, TurnsWriteTheSameFileAsTheWorkerThread) {
  Encoding threads(Workers::OwnThreads);
  AnimationEncoder worker(threads.frames, 1);
  while (worker.step(true)) {
  }
  const EncodedAnimation by_worker = worker.finish();

  Encoding turns(Workers::Turns);
  AnimationEncoder encoder(turns.frames, 1, {}, turns.on());
  std::size_t turns_run = 0;
  while (!encoder.finished()) {
    while (encoder.has_room() && encoder.step(false)) {
    }
    if (!turns.turns->run_one()) break;
    ++turns_run;
  }
  ASSERT_TRUE(encoder.finished());
  EXPECT_EQ(turns_run, 4u);  // one frame each: two moments, twice
  const EncodedAnimation by_turns = encoder.finish();
  ASSERT_EQ(by_turns.error, "");
  EXPECT_FALSE(by_turns.gif.empty());
  EXPECT_EQ(by_turns.gif, by_worker.gif);
}
#endif

}  // namespace
}  // namespace cp::testing
