/*
 * Tests the GIF writer from end to end. Frames are built as RGBA pictures and may be surveyed for
 * a global palette. They are then written through GifWriter into a byte vector and read back by
 * both readers. Exact means infinite PSNR against the source frame. Close means above 32 dB, with
 * still pixels identical in every shown frame. Other tests read the block index for rectangles,
 * transparency, delays and palette offsets. Further tests cover the writer's argument checks, its
 * streaming to a sink, and its refusals after finish or after a failing sink.
 */
#include "core/export/gif_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/export/colour_survey.h"
#include "gif_reading.h"

namespace cp::exporting {
namespace {

using decode::Picture;

// Fills each pixel at (y × width + x) × 4 from colour_at, with alpha always 255.
Picture picture(int width, int height, const std::function<Rgb(int, int)>& colour_at) {
  Picture p{width, height, false, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = colour_at(x, y);
      std::uint8_t* px = &p.rgba[(std::size_t(y) * width + x) * 4];
      px[0] = static_cast<std::uint8_t>(red(c));
      px[1] = static_cast<std::uint8_t>(green(c));
      px[2] = static_cast<std::uint8_t>(blue(c));
      px[3] = 255;
    }
  }
  return p;
}

Rgb colour_at(const Picture& p, int x, int y) {
  return rgb_at(&p.rgba[(std::size_t(y) * p.width + x) * 4]);
}

// Writes only the three colour bytes; alpha keeps what picture() set.
void set(Picture& p, int x, int y, Rgb c) {
  std::uint8_t* px = &p.rgba[(std::size_t(y) * p.width + x) * 4];
  px[0] = static_cast<std::uint8_t>(red(c));
  px[1] = static_cast<std::uint8_t>(green(c));
  px[2] = static_cast<std::uint8_t>(blue(c));
}

// mse divides the summed distance2 by three channels per pixel. A summed distance2 of 1 per pixel
// gives mse 1/3, which is 10·log10(195075) ≈ 52.9 dB. Identical pictures give mse 0 and so
// INFINITY, which expect_exact compares against. The size comes from a.
double psnr(const Picture& a, const Picture& b) {
  double sum = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) sum += distance2(colour_at(a, x, y), colour_at(b, x, y));
  const double mse = sum / (3.0 * a.width * a.height);
  return mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
}

struct Frame {
  Picture picture;
  int delay_cs;
};

// Both passes: the survey, then the writer with the survey's palette.
std::vector<std::uint8_t> write_gif(const std::vector<Frame>& frames, bool survey = true) {
  // Stays default-constructed when survey is false, and the writer is given it as it is.
  Palette global;
  if (survey) {
    // This is the first pass: every frame is surveyed before any is written, so the global palette
    // covers the colours of all frames.
    ColourSurvey colours;
    for (const Frame& frame : frames) colours.add(frame.picture);
    global = colours.global_palette();
  }
  std::vector<std::uint8_t> gif;
  // The screen size comes from the first frame, so frames must not be empty. append_to(gif)
  // collects every piece the writer gives out.
  GifWriter writer(frames[0].picture.width, frames[0].picture.height, append_to(gif), global);
  for (const Frame& frame : frames) writer.add_frame(frame.picture, frame.delay_cs);
  writer.finish();
  return gif;
}

// A pattern of 64 colours, and a square of other colours moving over it.
std::vector<Frame> few_colour_frames() {
  // x % 8 and y % 8 give 8 × 8 = 64 colours, with blue fixed at 128.
  const auto pattern = [](int x, int y) { return rgb(x % 8 * 32, y % 8 * 32, 128); };
  std::vector<Frame> frames;
  for (int step = 0; step < 6; ++step) {
    Picture p = picture(40, 30, pattern);
    // The 10×10 square moves 3 pixels right per step. At step 5 it covers columns 15 to 24, still
    // inside the 40 columns. Its blue is x·5, so it reaches 120 there.
    for (int y = 5; y < 15; ++y)
      for (int x = 3 * step; x < 3 * step + 10; ++x) set(p, x, y, rgb(255, 20 * step, x * 5));
    // The delays run from 7 to 12 cs, so a delay moved to another frame shows up.
    frames.push_back({std::move(p), 7 + step});
  }
  return frames;
}

// Photograph-like: smooth gradients with noise, and a moving disc over a noisy patch.
std::vector<Frame> photo_like_frames() {
  // A fixed seed makes the noise, and so the frames, the same on every run.
  std::mt19937 random(7);
  const auto noisy = [&](int value) {
    // Adds noise from −4 to 4, clamped to 0..255.
    return std::clamp(value + static_cast<int>(random() % 9) - 4, 0, 255);
  };
  const Picture background = picture(64, 48, [&](int x, int y) {
    return rgb(noisy(x * 4), noisy(y * 5), noisy(200 - x * 2 - y));
  });
  std::vector<Frame> frames;
  for (int step = 0; step < 8; ++step) {
    // Every frame copies the one noisy background, so pixels outside the patch are the still areas
    // that expect_close_and_still checks.
    Picture p = background;
    // The 32×32 patch gets fresh noise in every frame, so all of it changes, not only the disc.
    for (int y = 8; y < 40; ++y) {
      for (int x = 30; x < 62; ++x) {
        const int dx = x - (36 + 3 * step), dy = y - 24;
        // Squared distance below 36 from (36 + 3·step, 24). At step 7 the centre is at x 57, and
        // the loop bound keeps the disc inside x < 62.
        const bool disc = dx * dx + dy * dy < 36;
        set(p, x, y,
            disc ? rgb(noisy(250), noisy(200 - 10 * step), noisy(40))
                 : rgb(noisy(40 + 10 * step), noisy(x * 3), noisy(y * 4 + 20)));
      }
    }
    frames.push_back({std::move(p), 4});
  }
  return frames;
}

void expect_exact(const std::vector<Frame>& frames, const check::ReadFrames& read) {
  // Asserted first, so the indexing below stays in range.
  ASSERT_EQ(read.frames.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    // psnr walks the read frame's size, so that frame must have the source's dimensions.
    EXPECT_EQ(psnr(read.frames[i], frames[i].picture), INFINITY);
    EXPECT_EQ(read.delays_cs[i], frames[i].delay_cs);
  }
}

TEST(GifWriter, FewColoursComeOutExact) {
  const auto frames = few_colour_frames();
  const auto gif = write_gif(frames);
  SCOPED_TRACE("ours");
  expect_exact(frames, check::read_with_ours(gif));
  SCOPED_TRACE("stb_image");
  expect_exact(frames, check::read_with_stb(gif));
}

TEST(GifWriter, OneFrameOfFewColoursComesOutExactWithoutASurvey) {
  // A single frame with delay 0 and no survey: the writer must find the 64 colours alone.
  const std::vector<Frame> frames{{few_colour_frames()[0].picture, 0}};
  expect_exact(frames, check::read_with_stb(write_gif(frames, false)));
}

// Every frame close to its true frame; what never changes is the same in every frame, so still
// areas do not crawl.
void expect_close_and_still(const std::vector<Frame>& frames, const check::ReadFrames& read) {
  ASSERT_EQ(read.frames.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i)
    EXPECT_GT(psnr(read.frames[i], frames[i].picture), 32.0) << "frame " << i;
  // A pixel is still when every source frame matches frame 0 there. Every shown frame must then
  // match the first shown frame. Quantisation error is allowed, but change between frames is not.
  for (int y = 0; y < frames[0].picture.height; ++y) {
    for (int x = 0; x < frames[0].picture.width; ++x) {
      bool still = true;
      for (const Frame& frame : frames)
        still = still && colour_at(frame.picture, x, y) == colour_at(frames[0].picture, x, y);
      if (!still) continue;
      for (const auto& shown : read.frames)
        ASSERT_EQ(colour_at(shown, x, y), colour_at(read.frames[0], x, y)) << x << ", " << y;
    }
  }
}

TEST(GifWriter, PhotographLikeFramesStayCloseAndStillAreasStill) {
  const auto frames = photo_like_frames();
  // The surveyed palette and the writer's own choice must meet the same bounds.
  for (const bool survey : {true, false}) {
    SCOPED_TRACE(survey ? "with a survey" : "without");
    const auto gif = write_gif(frames, survey);
    expect_close_and_still(frames, check::read_with_ours(gif));
    expect_close_and_still(frames, check::read_with_stb(gif));
  }
}

TEST(GifWriter, StoresOnlyTheChangedRectangle) {
  const auto background = [](int x, int y) { return rgb(x % 16 * 16, y % 15 * 17, 90); };
  struct Case {
    std::string name;
    std::function<void(Picture&)> change;
    Rect rect;  // of the second image
    // Whether the second image is expected to carry a transparent index.
    bool transparent;
  };
  // One pixel gives a 1×1 rectangle. Opposite corners force the whole 40×30 frame, and only that
  // case expects a transparent index.
  const Case cases[] = {
      {"one pixel", [](Picture& p) { set(p, 17, 9, rgb(1, 2, 3)); }, {17, 9, 1, 1}, false},
      {"two corners",
       [](Picture& p) {
         set(p, 0, 0, rgb(255, 0, 0));
         set(p, 39, 29, rgb(0, 255, 0));
       },
       {0, 0, 40, 30},
       true},
      {"right edge",
       [](Picture& p) {
         // Four pixels in the last column, x = 39, rows 3 to 6.
         for (int y = 3; y < 7; ++y) set(p, 39, y, rgb(7, 7, 7));
       },
       {39, 3, 1, 4},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both frames start from the same background, so only what change paints differs.
    std::vector<Frame> frames{{picture(40, 30, background), 10}, {picture(40, 30, background), 20}};
    c.change(frames[1].picture);
    const auto gif = write_gif(frames);
    const auto blocks = check::gif_blocks(gif);
    ASSERT_EQ(blocks.images.size(), 2u);
    const auto& second = blocks.images[1];
    EXPECT_EQ(second.rect.left, c.rect.left);
    EXPECT_EQ(second.rect.top, c.rect.top);
    EXPECT_EQ(second.rect.width, c.rect.width);
    EXPECT_EQ(second.rect.height, c.rect.height);
    // A negative transparent_index means the image has none.
    EXPECT_EQ(second.transparent_index >= 0, c.transparent);
    expect_exact(frames, check::read_with_ours(gif));
    expect_exact(frames, check::read_with_stb(gif));
  }
}

TEST(GifWriter, AFrameWithoutChangeLengthensTheOneBefore) {
  const Picture still = picture(8, 8, [](int x, int y) { return rgb(x * 30, y * 30, 0); });
  Picture moved = still;
  set(moved, 3, 3, rgb(255, 255, 255));
  // The second frame repeats the first, so 10 + 15 = 25 cs. The fourth frame repeats the third,
  // but 5 + 65535 would pass the 16-bit delay field.
  const auto gif = write_gif({{still, 10}, {still, 15}, {moved, 5}, {moved, 65535}, {still, 3}});
  const auto blocks = check::gif_blocks(gif);
  std::vector<int> delays;
  for (const auto& image : blocks.images) delays.push_back(image.delay);
  // The full delay field takes no more: a one-pixel transparent image carries the rest.
  EXPECT_EQ(delays, (std::vector<int>{25, 5, 65535, 3}));
  ASSERT_EQ(blocks.images.size(), 4u);
  // The carrier is images[2]: one pixel with a transparent index, so nothing visible changes.
  EXPECT_EQ(blocks.images[2].rect.width * blocks.images[2].rect.height, 1);
  EXPECT_GE(blocks.images[2].transparent_index, 0);
}

TEST(GifWriter, ARectangleGetsItsOwnPaletteWhereTheGlobalOneServesBadly) {
  // Red and green are x·5 and blue is 0 or 9 by row parity: 48 × 2 = 96 colours.
  const Picture greys = picture(48, 32, [](int x, int y) { return rgb(x * 5, x * 5, y % 2 * 9); });
  Picture moved = greys;  // a part moves: the global palette has its colours exactly
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) set(moved, x, y, colour_at(greys, x + 20, y + 10));
  Picture coloured = greys;  // 196 colours the first frame never had
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 14; ++x) set(coloured, x + 4, y + 4, rgb(255 - x * 8, y * 16, x * 16));
  const std::vector<Frame> frames{{greys, 10}, {moved, 10}, {coloured, 10}};
  const auto gif = write_gif(frames, false);
  const auto blocks = check::gif_blocks(gif);
  ASSERT_EQ(blocks.images.size(), 3u);
  // The 6-byte header plus the 7-byte descriptor puts the global table at offset 13.
  const std::size_t global_table = 13;  // right after the logical screen descriptor
  // Any other offset means the third image has a table of its own.
  EXPECT_NE(blocks.images[2].palette_offset, global_table);
  expect_exact(frames, check::read_with_stb(gif));
}

TEST(GifWriter, GivesOutEachFrameBeforeTheEnd) {
  const auto frames = few_colour_frames();
  std::vector<std::size_t> pieces;
  std::vector<std::uint8_t> gif;
  GifWriter writer(40, 30, [&](std::span<const std::uint8_t> piece) {
    pieces.push_back(piece.size());
    gif.insert(gif.end(), piece.begin(), piece.end());
  });
  for (const Frame& frame : frames) writer.add_frame(frame.picture, frame.delay_cs);
  // Six frames give five pieces; the newest frame is held back because a following unchanged frame
  // may still lengthen its delay.
  EXPECT_EQ(pieces.size(), frames.size() - 1) << "all but the last frame are out";
  writer.finish();
  EXPECT_EQ(check::read_with_stb(gif).frames.size(), frames.size());
}

TEST(GifWriter, RefusesWhatDoesNotFitAndKeepsGoing) {
  const auto frames = few_colour_frames();
  std::vector<std::uint8_t> gif;
  // Zero width is refused, and so is a palette of 257 entries, one past the 256 a GIF table holds.
  EXPECT_THROW(GifWriter(0, 10, append_to(gif)), std::invalid_argument);
  EXPECT_THROW(GifWriter(10, 10, append_to(gif), Palette(257)), std::invalid_argument);
  GifWriter writer(40, 30, append_to(gif));
  // The writer stays usable after this refusal: frames added later still make a file that stb
  // reads.
  EXPECT_THROW(writer.finish(), std::logic_error) << "a GIF needs a frame";
  // 30×40 does not match the 40×30 screen.
  EXPECT_THROW(writer.add_frame(picture(30, 40, [](int, int) { return 0u; }), 10),
               std::invalid_argument);
  // The first values outside the 16-bit delay range 0..65535.
  EXPECT_THROW(writer.add_frame(frames[0].picture, -1), std::invalid_argument);
  EXPECT_THROW(writer.add_frame(frames[0].picture, 65536), std::invalid_argument);
  for (const Frame& frame : frames) writer.add_frame(frame.picture, frame.delay_cs);
  writer.finish();
  // After finish, adding is refused, and the file keeps its six frames.
  EXPECT_THROW(writer.add_frame(frames[0].picture, 10), std::logic_error);
  EXPECT_EQ(check::read_with_stb(gif).frames.size(), frames.size());
}

TEST(GifWriter, ASinkThatFailsStopsTheWriter) {
  const auto frames = few_colour_frames();
  // Every piece handed to the sink throws.
  GifWriter writer(40, 30, [](std::span<const std::uint8_t>) { throw std::runtime_error("full"); });
  writer.add_frame(frames[0].picture, 10);  // held back: nothing reaches the sink yet
  // The second frame pushes out the first, and the sink's error reaches the caller.
  EXPECT_THROW(writer.add_frame(frames[1].picture, 10), std::runtime_error);
  // From here on, every call is refused with logic_error, finish included.
  EXPECT_THROW(writer.add_frame(frames[2].picture, 10), std::logic_error);
  EXPECT_THROW(writer.finish(), std::logic_error);
}

}  // namespace
}  // namespace cp::exporting
