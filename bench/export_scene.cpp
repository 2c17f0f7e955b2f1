/*
 * Builds the synthetic scene that the GIF export benchmark encodes. The constructor copies the
 * top-left 824 x 560 of a background into one canvas. It then paints every frame of eight animated
 * 67 x 67 slots up front, from a list of painter functions, and builds the export timeline from
 * their delays. render overwrites each slot's square on that shared canvas with the frame the
 * timeline names for a moment, so each call changes what the previous one returned.
 * load_background decodes a picture file and flattens it over a fixed colour.
 */
#include "export_scene.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <variant>

#include "core/decode/decode.h"

namespace cp::bench {

namespace {

constexpr int kWidth = 824;
constexpr int kHeight = 560;
constexpr int kSlot = ExportScene::kSlotSide;

// The slots' places in the preview, in the order of their names 2 to 9.
constexpr int kPlaces[8][2] = {{264, 261}, {336, 261}, {408, 261}, {480, 261},
                               {264, 333}, {336, 332}, {408, 333}, {480, 333}};

struct Colour {
  double r, g, b;
};

// Deterministic noise in -1..1 from three integers.
double noise(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // Multiplying by odd constants and xor-shifting mixes the three inputs, so neighbouring pixels
  // and frames get unrelated values. Only the low 16 bits are kept: 0..65535 divided by 32767.5,
  // minus 1, spans -1..1.
  std::uint32_t h = a * 0x9E3779B1u ^ b * 0x85EBCA77u ^ c * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h & 0xFFFF) / 32767.5 - 1.0;
}

// A smooth photograph-like field of colour: sums of waves.
Colour plasma(double x, double y, double seed) {
  const double a = std::sin(x * 0.061 + seed) + std::sin(y * 0.047 - seed * 0.7) +
                   std::sin((x + y) * 0.033 + seed * 1.9);
  const double b = std::sin(x * 0.023 - y * 0.052 + seed * 2.3);
  return {128 + 70 * a / 3 + 50 * b, 118 + 60 * std::cos(a + seed) + 20 * b,
          100 + 80 * std::sin(b * 2 + seed)};
}

Colour mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// How much of a pixel a disc covers, with a soft one-pixel edge.
double coverage(double distance, double radius) {
  // A pixel whose centre lies exactly on the radius is half covered. With radius 11, distance 10.5
  // gives 1 and distance 11.5 gives 0.
  return std::clamp(radius - distance + 0.5, 0.0, 1.0);
}

using Painter = std::function<Colour(int x, int y, int frame, int frames)>;

struct Kind {
  Painter paint;
  std::vector<int> delays_ms;
};

constexpr double kTau = 2 * std::numbers::pi;

// The constructor pairs entry i with kPlaces[i], so there can be no more kinds than places; there
// are eight of each. The length of each delays vector sets that slot's frame count, and painters
// receive it as n, so periodic motion completes exactly one cycle per loop.
std::vector<Kind> kinds() {
  const auto phase = [](int frame, int frames) { return kTau * frame / frames; };
  return {
      // A gradient whose colours turn.
      {[=](int x, int y, int f, int n) {
         const double p = phase(f, n);
         return Colour{128 + 120 * std::sin(x * 0.08 + p), 128 + 120 * std::sin(y * 0.07 + p * 2),
                       128 + 120 * std::sin((x + y) * 0.05 - p)};
       },
       std::vector<int>(12, 80)},
      // A shaded ball circling over a still, grainy photograph.
      {[=](int x, int y, int f, int n) {
         const double p = phase(f, n);
         // The ball circles at radius 18 around (33, 33), the slot's centre. Its disc has radius
         // 11, and its brightest point sits 4 pixels up and left of its centre.
         const double cx = 33 + 18 * std::cos(p), cy = 33 + 18 * std::sin(p);
         const double d = std::hypot(x - cx, y - cy);
         Colour back = plasma(x, y, 1.0);
         const double grain = 6 * noise(x, y, 1);
         back = {back.r + grain, back.g + grain, back.b + grain};
         const double light = 1 - std::hypot(x - cx + 4, y - cy + 4) / 16;
         const Colour ball{200 + 55 * light, 60 + 80 * light, 40 + 40 * light};
         return mix(back, ball, coverage(d, 11));
       },
       std::vector<int>(20, 50)},
      // Film grain over a gradient, new in every frame.
      {[](int x, int y, int f, int) {
         const double grain = 14 * noise(x, y, 100 + f);
         return Colour{60 + x * 2 + grain, 90 + y + grain, 160 - x + grain};
       },
       std::vector<int>(8, 100)},
      // A photograph panning.
      {[](int x, int y, int f, int) { return plasma(x + 3 * f, y + 2 * f, 2.0); },
       std::vector<int>(16, 60)},
      // Two photographs in turn, slowly.
      {[](int x, int y, int f, int) { return plasma(x, y, f == 0 ? 3.0 : 4.5); },
       std::vector<int>(2, 500)},
      // A bar sweeping over a gradient.
      {[](int x, int y, int f, int n) {
         // The edge moves from -8 toward 75 across the frames. The mix is 1 left of the edge, and
         // the (x > edge - 12) factor zeroes it further left, so the bar is 12 pixels wide with a
         // soft right edge.
         const double edge = -8 + 83.0 * f / n;
         const Colour back{40.0 + y * 2, 40.0 + x, 90};
         const Colour bar{250, 220.0 - y, 60};
         return mix(back, bar, std::clamp(edge - x + 0.5, 0.0, 1.0) * (x > edge - 12));
       },
       std::vector<int>(25, 40)},
      // One photograph fading into another.
      {[=](int x, int y, int f, int n) {
         return mix(plasma(x, y, 5.0), plasma(x, y, 6.5), 0.5 - 0.5 * std::cos(phase(f, n)));
       },
       std::vector<int>(10, 120)},
      // Flat-coloured spokes turning on white, as in a cartoon.
      {[=](int x, int y, int f, int n) {
         // Scaling sin(6 angle) by 4 before clamping makes six nearly flat spokes. Rotating by
         // phase / 6 turns them 60 degrees per cycle, one spoke period, so the last frame leads
         // back into the first without a jump.
         const double angle = std::atan2(y - 33.0, x - 33.0) + phase(f, n) / 6;
         const double r = std::hypot(x - 33.0, y - 33.0);
         const double spoke = std::clamp(4 * std::sin(angle * 6), -1.0, 1.0) * 0.5 + 0.5;
         const Colour blue{30, 90, 200}, yellow{250, 200, 30}, white{255, 255, 255};
         return mix(white, mix(blue, yellow, spoke), coverage(r, 30));
       },
       {70, 70, 70, 70, 70, 150}},
  };
}

std::uint8_t channel(double value) {
  // Rounds to the nearest integer, then clamps to a byte: 262.4 becomes 255 and -3 becomes 0.
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

std::vector<std::uint8_t> paint(const Painter& painter, int frame, int frames) {
  // Row-major RGBA, 67 * 67 * 4 = 17956 bytes per frame, always fully opaque.
  std::vector<std::uint8_t> rgba(kSlot * kSlot * 4);
  for (int y = 0; y < kSlot; ++y) {
    for (int x = 0; x < kSlot; ++x) {
      const Colour c = painter(x, y, frame, frames);
      std::uint8_t* p = &rgba[(y * kSlot + x) * 4];
      p[0] = channel(c.r);
      p[1] = channel(c.g);
      p[2] = channel(c.b);
      p[3] = 255;
    }
  }
  return rgba;
}

}  // namespace

ExportScene::ExportScene(const decode::Picture& background, Slots slots) {
  // A precondition: the copy below reads 824 x 560 pixels from the background.
  if (background.width < kWidth || background.height < kHeight)
    throw std::invalid_argument("the background is smaller than the box");
  canvas_ = {kWidth, kHeight, false, std::vector<std::uint8_t>(kWidth * kHeight * 4)};
  // Copies row by row because the background's row stride is its own width. Row y starts at y *
  // background.width * 4, so only the top-left box is kept.
  for (int y = 0; y < kHeight; ++y)
    std::copy_n(&background.rgba[std::size_t(y) * background.width * 4], kWidth * 4,
                &canvas_.rgba[std::size_t(y) * kWidth * 4]);
  const auto all = kinds();
  std::vector<std::vector<int>> delays;
  for (std::size_t i = 0; i < all.size(); ++i) {
    Slot slot{kPlaces[i][0], kPlaces[i][1], all[i].delays_ms, {}};
    // FiftyFrames replaces each slot's delays with 50 equal ones of 40 + 10 i ms, from 40 ms for
    // the first slot to 110 ms for the eighth. The painter then receives 50 as its frame count.
    if (slots == Slots::FiftyFrames) slot.delays_ms.assign(50, 40 + 10 * static_cast<int>(i));
    const int frames = static_cast<int>(slot.delays_ms.size());
    for (int f = 0; f < frames; ++f) slot.frames.push_back(paint(all[i].paint, f, frames));
    delays.push_back(slot.delays_ms);
    slots_.push_back(std::move(slot));
  }
  // The delays are passed in slot order, so the per-slot frame indices in each moment line up with
  // slots_.
  timeline_ = exporting::make_timeline(delays);
}

const decode::Picture& ExportScene::render(std::size_t moment) {
  // moment must be below timeline().moments.size(). Its frames vector holds one frame index for
  // each slot, in slot order.
  const auto& frames = timeline_.moments[moment].frames;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    const auto& rgba = slot.frames[static_cast<std::size_t>(frames[i])];
    // Each slot row is copied into the canvas at (left + x, top + y). The farthest slot ends at
    // column 547 and row 400, inside 824 x 560.
    for (int y = 0; y < kSlot; ++y)
      std::copy_n(&rgba[std::size_t(y) * kSlot * 4], kSlot * 4,
                  &canvas_.rgba[(std::size_t(slot.top + y) * kWidth + slot.left) * 4]);
  }
  return canvas_;
}

decode::Picture load_background(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  auto result = decode::decode(bytes, false);
  auto* decoded = std::get_if<decode::Decoded>(&result);
  // Any result other than a decoded picture becomes an exception that names the path.
  if (!decoded) throw std::runtime_error("cannot decode " + path);
  return decode::over_background(decoded->still, 0xF0F0F0);
}

}  // namespace cp::bench
