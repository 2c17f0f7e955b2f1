// `captcha-prank render -o x.gif`: the composition over the common cycle of its animated slots,
// read back by our decoder and by stb_image, frame by frame against still renders.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numeric>

#include "core/decode/decode.h"
#include "core/picture/bmp_encoder.h"
#include "process.h"
#include "tests/export/gif_reading.h"
#include "tests/writers/gif_builder.h"

namespace cp::testing {
namespace {

using exporting::check::read_with_ours;
using exporting::check::read_with_stb;

// An animation of 24 x 24 images, each one flat colour of the list, each shown `delay_cs`.
Data flat_animation(const std::vector<Rgb>& colours, int delay_cs) {
  GifBuilder gif(24, 24, colours);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    gif.control(0, delay_cs).image(0, 0, 24, 24, Data(24 * 24, static_cast<std::uint8_t>(i)));
  }
  return gif.trailer().bytes();
}

// The same flat colour as a still picture.
std::vector<std::uint8_t> flat_still(const Rgb& colour) {
  decode::Picture picture{.width = 24, .height = 24};
  for (int i = 0; i < 24 * 24; ++i) {
    picture.rgba.insert(picture.rgba.end(), {colour[0], colour[1], colour[2], 255});
  }
  return encode_bmp24(picture);
}

double psnr(const decode::Picture& a, const decode::Picture& b) {
  double squared = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) {
    if (i % 4 == 3) continue;
    const double d = double(a.rgba[i]) - double(b.rgba[i]);
    squared += d * d;
    ++count;
  }
  return squared == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / (squared / double(count)));
}

const std::vector<Rgb> kFour = {{220, 20, 20}, {20, 200, 20}, {20, 20, 220}, {230, 200, 0}};
const std::vector<Rgb> kThree = {{250, 250, 250}, {120, 0, 160}, {0, 150, 150}};

// Slot 1 plays 4 images of 100 ms, slot 2 plays 3 of 150 ms: the composition changes at every
// tenth and every 15 hundredths of a second over their common cycle of 3.6 s, 48 moments.
TEST(RenderGif, HoldsTheCommonCycleOfTheAnimatedSlotsAndEachFrameIsThatMomentsRender) {
  QTemporaryDir folder;
  write_bytes(folder.filePath("four.gif"), flat_animation(kFour, 10));
  write_bytes(folder.filePath("three.gif"), flat_animation(kThree, 15));
  const QString out = folder.filePath("joke.gif");
  const ProcessResult render =
      run_program({"render", "--slot", "1=" + folder.filePath("four.gif"), "--slot",
                   "2=" + folder.filePath("three.gif"), "-o", out});
  ASSERT_EQ(render.status, 0) << render.err;
  const auto gif = read_bytes(out);
  const auto ours = read_with_ours(gif);
  const auto stb = read_with_stb(gif);
  ASSERT_EQ(ours.frames.size(), 48u);
  ASSERT_EQ(stb.frames.size(), 48u);
  EXPECT_EQ(std::accumulate(ours.delays_cs.begin(), ours.delays_cs.end(), 0), 360);
  EXPECT_EQ(ours.delays_cs, stb.delays_cs);

  // Moment 5 starts at 400 ms: slot 1 shows its first image again, slot 2 its third.
  const std::size_t moment = 5;
  write_bytes(folder.filePath("a.bmp"), flat_still(kFour[0]));
  write_bytes(folder.filePath("b.bmp"), flat_still(kThree[2]));
  const QString still = folder.filePath("still.bmp");
  ASSERT_EQ(run_program({"render", "--slot", "1=" + folder.filePath("a.bmp"), "--slot",
                         "2=" + folder.filePath("b.bmp"), "-o", still})
                .status,
            0);
  const auto expected = decode::decode(read_bytes(still));
  ASSERT_TRUE(std::holds_alternative<decode::Decoded>(expected));
  const decode::Picture& truth = std::get<decode::Decoded>(expected).still;
  EXPECT_GT(psnr(stb.frames[moment], truth), 30.0) << "stb_image's frame against the still render";
  EXPECT_GT(psnr(ours.frames[moment], truth), 30.0) << "our decoder's frame against it";
  EXPECT_EQ(ours.delays_cs[moment], 5);  // 400 to 450 ms
}

TEST(RenderGif, WithoutAnimationIsOneFrameAndGoesToStandardOutputWhenAskedFor) {
  const ProcessResult render = run_program({"render", "-o", "-", "--format", "gif"});
  ASSERT_EQ(render.status, 0) << render.err;
  const std::vector<std::uint8_t> gif(render.out.begin(), render.out.end());
  ASSERT_GT(gif.size(), 6u);
  EXPECT_EQ(render.out.substr(0, 6), "GIF89a");
  EXPECT_EQ(read_with_stb(gif).frames.size(), 1u);
}

}  // namespace
}  // namespace cp::testing
