// A large picture on its way into a slot: the loading that tells it is a picture decodes it once,
// for the slot's size, and the slot shows that decoding as it comes; only a need for more pixels
// decodes the kept bytes again. Whatever the road, a slot shows the same pixels as one that
// decodes the bytes itself, as an export after a change of look does.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/pipeline/box_picture.h"
#include "core/pipeline/picture_loading.h"
#include "scripted_ui_thread.h"
#include "test_pictures.h"
#include "tests/common/scripted_platform.h"
#include "tests/common/step_gate.h"
#include "tests/writers/jpeg_writer.h"
#include "tests/writers/png_writer.h"

namespace cp::testing {
namespace {

constexpr int kWidth = 1200, kHeight = 900;

// A photo-like mess: gradients under noise.
Data photo_rgb() {
  Data rgb;
  std::uint32_t noise = 7;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      rgb.push_back(static_cast<std::uint8_t>(x / 7 + (noise >> 29)));
      rgb.push_back(static_cast<std::uint8_t>(y / 5));
      rgb.push_back(static_cast<std::uint8_t>((x + y) / 11 + (noise >> 30)));
    }
  }
  return rgb;
}

decode::Picture photo_pixels() {
  const Data rgb = photo_rgb();
  decode::Picture picture{kWidth, kHeight, false, {}};
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    picture.rgba.insert(picture.rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  }
  return picture;
}

// A 67 x 67 slot that fits its picture in, painted at ratio 1.
struct Slot {
  ScriptedUiThread& ui;
  BoxPicture box;

  Slot(ScriptedUiThread& thread, DecodeQueue& queue)
      : ui(thread),
        box(
            queue, [] { return Look{DisplayMode::CentreFit, 67, 67, 0xFFFFFF, {}, {1.0}}; },
            [] {}) {}

  void show(SharedPicture picture) {
    box.set_picture(std::move(picture));
    while (!box.settled()) ui.run_one();
  }
  std::vector<std::uint8_t> pixels(double ratio) {
    const BoxDrawing drawing = box.drawing(ratio);
    EXPECT_TRUE(drawing.exact);
    return {drawing.pixels.bgrx.begin(), drawing.pixels.bgrx.end()};
  }
};

struct Road {
  const char* name;
  std::function<PictureSource()> source;
  int decoded_width, decoded_height;  // what the loading decodes for the slot
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

class Loading : public ::testing::TestWithParam<Road> {};

TEST_P(Loading, DecodesOnceForTheSlotAndAgainOnlyForMorePixels) {
  ScriptedPlatform platform;
  ScriptedUiThread ui;
  DecodeQueue queue{ui};
  StepGate gate{queue};
  PictureSource source = GetParam().source();
  source.shown = {67, 67};

  const LoadedPicture loaded =
      read_and_decode_picture(platform, source, [&queue](Step step) { queue.entering(step); });
  ASSERT_EQ(loaded.refusal, LoadedPicture::Refusal::None) << loaded.reason;
  const auto& decoded = std::get<decode::Decoded>(*loaded.picture.decoded());
  EXPECT_EQ(decoded.still.width, GetParam().decoded_width);
  EXPECT_EQ(decoded.still.height, GetParam().decoded_height);
  EXPECT_EQ(decoded.own_width, kWidth);
  EXPECT_EQ(decoded.own_height, kHeight);

  Slot slot(ui, queue);
  slot.show(loaded.picture);
  const int decodings = gate.count(Step::Decode);
  EXPECT_LE(decodings, 1);  // the loading's, unless the pixels came without a file
  const std::vector<std::uint8_t> shown = slot.pixels(1);

  // Rendered four times larger, as `render --scale 4` does: decoded again, at that size.
  ASSERT_TRUE(slot.box.finish(4));
  EXPECT_GT(gate.count(Step::Decode), decodings);
  EXPECT_EQ(slot.box.drawing(4).pixels.width, 268);
  EXPECT_EQ(slot.pixels(1), shown);

  Slot from_bytes(ui, queue);
  from_bytes.show(loaded.picture.bytes_only());
  EXPECT_EQ(from_bytes.pixels(1), shown);
}

// 1200 x 900 within 67 x 67: a JPEG at half its size (a quarter would leave less than four
// times the slot), the rest three times smaller.
INSTANTIATE_TEST_SUITE_P(
    Photo, Loading,
    ::testing::Values(
        Road{"jpeg",
             [] {
               return PictureSource{{}, photo_jpeg(photo_rgb(), kWidth, kHeight, 90), {}};
             },
             600, 450},
        Road{"png",
             [] {
               return PictureSource{{}, libpng_file(photo_rgb(), kWidth, kHeight, 3), {}};
             },
             400, 300},
        Road{"pixels_without_a_file",
             [] {
               return PictureSource{{}, {}, photo_pixels()};
             },
             400, 300}));

}  // namespace
}  // namespace cp::testing
