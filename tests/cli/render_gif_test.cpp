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
#include "core/export/timeline.h"
#include "core/picture/bmp_encoder.h"
#include "process.h"
#include "program/names/bindings.h"
#include "tests/export/gif_reading.h"
#include "tests/writers/gif_builder.h"

namespace cp::testing {
namespace {

using exporting::check::read_with_ours;
using exporting::check::read_with_stb;

// An animation of 24 x 24 images, each one flat colour of the list, shown for its delay.
Data flat_animation(const std::vector<Rgb>& colours, const std::vector<int>& delays_cs) {
  GifBuilder gif(24, 24, colours);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    gif.control(0, delays_cs[i]).image(0, 0, 24, 24, Data(24 * 24, static_cast<std::uint8_t>(i)));
  }
  return gif.trailer().bytes();
}

Data flat_animation(const std::vector<Rgb>& colours, int delay_cs) {
  return flat_animation(colours, std::vector<int>(colours.size(), delay_cs));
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

// The colour at the centre of the slot of the row (0 to 7).
Rgb slot_centre(const decode::Picture& frame, std::size_t row) {
  const Place& place = bindings::kSlotRows[row].slot_place;
  const std::size_t at = (static_cast<std::size_t>(place.top + place.height / 2) * frame.width +
                          place.left + place.width / 2) *
                         4;
  return {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]};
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

  // Every frame shows in each slot the image of the time it starts at, by the file's delays.
  int start_ms = 0;
  for (std::size_t i = 0; i < stb.frames.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "frame " << i << " at " << start_ms << " ms");
    EXPECT_EQ(slot_centre(stb.frames[i], 0), kFour[(start_ms / 100) % 4]);
    EXPECT_EQ(slot_centre(stb.frames[i], 1), kThree[(start_ms / 150) % 3]);
    start_ms += stb.delays_cs[i] * 10;
  }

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

// Cycles beyond the cap: the file holds the first 30 s or 1,000 frames, and a note on standard
// error says so. Two images of 16 s give a cycle of 32 s; eight slots whose cycles are primes
// of hundredths (around 4 s) meet only after longer than 64-bit milliseconds hold.
TEST(RenderGif, ACycleBeyondTheCapIsCutWithANote) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> slot_delays_cs;
    std::vector<int> first_delays_cs;  // of the file, or none to leave them unchecked
  };
  const int cap_cs = exporting::kMaxCycleSeconds * 100;
  std::vector<std::vector<int>> primes;
  for (const int cycle : {401, 409, 419, 421, 431, 433, 439, 443})
    primes.push_back({200, cycle - 200});
  const Case cases[] = {{"a 32 s cycle", {{1600, 1600}}, {1600, cap_cs - 1600}},
                        {"a cycle beyond 64 bits", primes, {200}}};
  const std::string cap = std::to_string(exporting::kMaxCycleSeconds) + " s or " +
                          std::to_string(exporting::kMaxFrames) + " frames";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    QStringList args{"render", "-o", folder.filePath("slow-joke.gif")};
    for (std::size_t slot = 0; slot < c.slot_delays_cs.size(); ++slot) {
      const QString file = folder.filePath(QString("slot%1.gif").arg(slot));
      write_bytes(file, flat_animation({kFour[0], kFour[1]}, c.slot_delays_cs[slot]));
      args << "--slot" << QString("%1=%2").arg(slot + 1).arg(file);
    }
    const ProcessResult render = run_program(args);
    ASSERT_EQ(render.status, 0) << render.err;
    EXPECT_NE(render.err.find(cap), std::string::npos) << render.err;
    EXPECT_NE(render.err.find("slow-joke.gif"), std::string::npos) << render.err;
    const auto delays = read_with_ours(read_bytes(folder.filePath("slow-joke.gif"))).delays_cs;
    EXPECT_EQ(std::accumulate(delays.begin(), delays.end(), 0), cap_cs);
    EXPECT_TRUE(std::equal(c.first_delays_cs.begin(), c.first_delays_cs.end(), delays.begin()));
  }
}

}  // namespace
}  // namespace cp::testing
