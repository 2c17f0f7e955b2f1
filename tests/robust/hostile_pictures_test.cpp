// Hostile and merely large files chosen for a slot through the real windows: each is refused
// at once or shown, and the windows go on reacting meanwhile.

#include <gtest/gtest.h>

#include "real_files_program.h"
#include "tests/app/events.h"
#include "tests/app/pipeline_watch.h"

namespace cp::testing {
namespace {

using namespace std::chrono_literals;

struct Endless {
  const char* name;
  std::function<std::string(const TempFolder&)> make;
  const char* reason;
};

class EndlessFileTest : public ::testing::TestWithParam<Endless> {};

TEST_P(EndlessFileTest, IsRefusedAtOnceAndTheSlotKeepsItsPicture) {
  RealFilesProgram s;
  const std::string file = GetParam().make(s.folder);
  const SharedPicture before = s.stored(0);
  s.choose(0, file);  // a pipe or device opened in a way that waits would hang here
  ASSERT_EQ(s.run.platform.boxes.size(), 1u);
  EXPECT_EQ(s.run.platform.boxes[0].title, "错误");
  EXPECT_NE(s.run.platform.boxes[0].text.find(GetParam().reason), std::string::npos);
  EXPECT_TRUE(s.stored(0).same_bytes(before));
}

INSTANTIATE_TEST_SUITE_P(
    HostileFiles, EndlessFileTest,
    ::testing::Values(Endless{"Pipe",
                              [](const TempFolder& f) {
                                const std::string name = f.path("pipe.jpg");
                                ::mkfifo(name.c_str(), 0644);
                                return name;
                              },
                              "管道"},
                      Endless{"EndlessDevice",
                              [](const TempFolder&) { return std::string("/dev/zero"); }, "设备"}),
    [](const auto& row) { return std::string(row.param.name); });

// 66 bytes whose logical screen is at the pixel limit: shown still, decoded and prepared off
// the windows' thread while they go on, and never composed again 20 times a second.
TEST(HostileFiles, AGifWithAHugeScreenIsShownStillWhileTheWindowsGoOn) {
  RealFilesProgram s;
  const Bytes gif = two_image_gif(kLimitSide, kLimitSide);
  ASSERT_LE(gif.size(), 70u);
  PipelineWatch watch(s.run.program.decode_queue());
  watch.hold(Step::Prepare);
  s.choose_without_waiting(0, s.folder.write("huge-screen.gif", gif));
  watch.until_held();
  EXPECT_TRUE(events_run());
  watch.release();
  s.wait_for(0);
  EXPECT_TRUE(s.run.platform.boxes.empty());
  EXPECT_EQ(s.stored(0).text().size(), gif.size());
  EXPECT_FALSE(s.slot(0)->animating());
  EXPECT_FALSE(watch.taken_on(std::this_thread::get_id()));
}

// The largest screen that still plays: each image is composed and prepared on the animation's
// worker, and the windows' thread only draws the 67 x 67 result.
TEST(HostileFiles, TheLargestAnimationThatPlaysIsPreparedOffTheWindowsThread) {
  RealFilesProgram s;
  const Bytes gif = blinking_screen_gif(4096, 4096);
  PipelineWatch watch(s.run.program.decode_queue());
  s.choose(0, s.folder.write("blinking.gif", gif));
  bool red = false, blue = false;
  while (!(red && blue)) {
    run_events_for(20ms);
    const QColor colour = s.shown(0, 33, 33);
    red = red || colour == QColor(255, 0, 0);
    blue = blue || colour == QColor(0, 0, 255);
  }
  EXPECT_TRUE(s.slot(0)->animating());
  EXPECT_GE(watch.count(Step::Prepare), 2);
  EXPECT_FALSE(watch.taken_on(std::this_thread::get_id()));
}

}  // namespace
}  // namespace cp::testing
