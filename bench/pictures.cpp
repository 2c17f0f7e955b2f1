/*
 * Builds the benchmark pictures in memory. A photo is made of sine and cosine shading with hashed
 * grain, and a graphic of a few flat colours. Each has an indexed form: the photo dithered onto a
 * 6x7x6 colour cube, the graphic given one palette entry per colour. `rgb_picture` and
 * `indexed_picture` build each picture in a function-local static on first use and return
 * references to it from then on. The indexed photo is computed from the RGB photo, so asking for
 * it first builds both.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace cp::bench {

namespace {

// A cheap integer hash for grain that does not repeat.
std::uint32_t noise(std::uint32_t x, std::uint32_t y) {
  std::uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  return h ^ (h >> 12);
}

// The clamp must come before the cast, because converting an out-of-range double to an unsigned
// byte is undefined; in-range values are truncated toward zero.
std::uint8_t clamp_byte(double value) {
  return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

}  // namespace

std::vector<std::uint8_t> photo_of_size(int width, int height) {
  std::vector<std::uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
  std::size_t at = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The shade runs from 110 − 70 − 40 = 0 to 110 + 70 + 40 = 220, changing slowly over
      // hundreds of pixels.
      const double shade = 110 + 70 * std::sin(x / 310.0 + y / 470.0) + 40 * std::cos(y / 190.0);
      // noise % 61 lies in 0..60, so the grain lies in −30..30.
      const int grain = static_cast<int>(noise(x, y) % 61) - 30;
      // Red brightens by up to 50 toward the right edge of a 4000-wide picture. Blue, the shade
      // inverted, darkens by up to 50 toward the bottom of a 3000-high picture.
      rgb[at++] = clamp_byte(shade + grain + x / 80.0);
      rgb[at++] = clamp_byte(shade * 0.8 + grain + 30);
      rgb[at++] = clamp_byte(255 - shade + grain - y / 60.0);
    }
  }
  return rgb;
}

namespace {

std::vector<std::uint8_t> make_photo() { return photo_of_size(kWidth, kHeight); }

// Rectangles and bands of a few colours, like a chart or a screenshot.
std::vector<std::uint8_t> make_graphic() {
  static constexpr std::uint8_t kColours[8][3] = {{255, 255, 255}, {30, 30, 30},   {200, 40, 40},
                                                  {40, 160, 60},   {40, 80, 200},  {240, 200, 40},
                                                  {120, 120, 120}, {250, 240, 230}};
  std::vector<std::uint8_t> rgb(std::size_t(kWidth) * kHeight * 3);
  std::size_t at = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int colour = 0;
      // Blocks of 500 × 375 take a colour from 1 to 7 when their column plus row is 1 modulo 3.
      // For example, x = 600, y = 0 is block (1, 0), so it gets colour 1 + 1 = 2.
      if ((x / 500 + y / 375) % 3 == 1) colour = 1 + (x / 500) % 7;
      // Grid lines of colour 1: 4 rows high every 300 rows and 3 columns wide every 400 columns.
      // They paint over the blocks.
      if (y % 300 < 4 || x % 400 < 3) colour = 1;
      // A disc of radius 700 centred at (2000, 1500) is drawn last, so it covers lines and blocks.
      // It is striped every 120 rows through colours 2 to 6.
      if ((x - 2000) * (x - 2000) + (y - 1500) * (y - 1500) < 700 * 700) colour = 2 + (y / 120) % 5;
      for (int c = 0; c < 3; ++c) rgb[at++] = kColours[colour][c];
    }
  }
  return rgb;
}

// A 6x7x6 colour cube; the photo is dithered onto it with Floyd-Steinberg error diffusion,
// as GIF encoders do for photographs, which leaves the LZW coder short strings to work with.
Indexed reduce_to_cube(const std::vector<std::uint8_t>& rgb) {
  // 6 × 7 × 6 = 252 entries are pushed in r, g, b nesting order; the resize below adds 4 zero
  // entries to make 256.
  static constexpr int kLevels[3] = {6, 7, 6};
  Indexed indexed;
  for (int r = 0; r < kLevels[0]; ++r) {
    for (int g = 0; g < kLevels[1]; ++g) {
      for (int b = 0; b < kLevels[2]; ++b) {
        indexed.palette.push_back(
            {std::uint8_t(r * 255 / 5), std::uint8_t(g * 255 / 6), std::uint8_t(b * 255 / 5)});
      }
    }
  }
  indexed.palette.resize(256);
  indexed.indices.resize(std::size_t(kWidth) * kHeight);
  // The error carried to this row and the next, per channel, with a pixel of margin each side.
  std::vector<float> error(std::size_t(kWidth + 2) * 3 * 2, 0.0f);
  for (int y = 0; y < kHeight; ++y) {
    // Two rows of error alternate by y % 2. Pixel x is stored at slot x + 1, so the spill to x − 1
    // at the left edge and to x + 1 at the right edge lands in margins that are never read.
    float* here = error.data() + std::size_t(y % 2) * (kWidth + 2) * 3;
    float* below = error.data() + std::size_t((y + 1) % 2) * (kWidth + 2) * 3;
    // The row that will be 'below' still holds the error from two rows up, so it must be cleared
    // before this row adds to it.
    std::fill(below, below + std::size_t(kWidth + 2) * 3, 0.0f);
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t i = std::size_t(y) * kWidth + x;
      int level[3];
      for (int c = 0; c < 3; ++c) {
        const float step = 255.0f / (kLevels[c] - 1);
        const float wanted = rgb[i * 3 + c] + here[(x + 1) * 3 + c];
        // Rounds to the nearest level; the clamp is needed because carried error can push wanted
        // outside 0..255. For red, with a step of 51, wanted = 100 gives 1.96 + 0.5, which
        // truncates to level 2 (102), leaving an error of −2 to spread.
        level[c] = std::clamp(static_cast<int>(wanted / step + 0.5f), 0, kLevels[c] - 1);
        const float left = wanted - level[c] * step;
        // The weights 7, 3, 5 and 1 sixteenths add up to 1, so all of the leftover error is passed
        // on.
        here[(x + 2) * 3 + c] += left * 7 / 16;
        below[x * 3 + c] += left * 3 / 16;
        below[(x + 1) * 3 + c] += left * 5 / 16;
        below[(x + 2) * 3 + c] += left * 1 / 16;
      }
      // This matches the push order above, so the largest index is (5 × 7 + 6) × 6 + 5 = 251.
      indexed.indices[i] = static_cast<std::uint8_t>((level[0] * 7 + level[1]) * 6 + level[2]);
    }
  }
  return indexed;
}

// The graphic's few colours, each its own palette entry.
Indexed index_exactly(const std::vector<std::uint8_t>& rgb) {
  Indexed indexed;
  indexed.indices.resize(rgb.size() / 3);
  for (std::size_t i = 0; i < indexed.indices.size(); ++i) {
    const std::array<std::uint8_t, 3> colour{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
    // Palette entries appear in order of each colour's first occurrence, and the index is that
    // entry's position; the search is linear, which suits a handful of colours.
    std::size_t entry = 0;
    while (entry < indexed.palette.size() && indexed.palette[entry] != colour) ++entry;
    if (entry == indexed.palette.size()) indexed.palette.push_back(colour);
    indexed.indices[i] = static_cast<std::uint8_t>(entry);
  }
  return indexed;
}

}  // namespace

std::string size_and_kind(Kind kind) {
  return std::to_string(kWidth) + "x" + std::to_string(kHeight) +
         (kind == Kind::Photo ? "_photo" : "_graphic");
}

// Function-local statics are built once, on first call, with initialisation the language makes
// thread-safe. The returned references stay valid for the rest of the program.
const std::vector<std::uint8_t>& rgb_picture(Kind kind) {
  if (kind == Kind::Photo) {
    static const std::vector<std::uint8_t> photo = make_photo();
    return photo;
  }
  static const std::vector<std::uint8_t> graphic = make_graphic();
  return graphic;
}

const Indexed& indexed_picture(Kind kind) {
  if (kind == Kind::Photo) {
    // This calls `rgb_picture`, so the photo's RGB form is built here if it does not exist yet.
    static const Indexed photo = reduce_to_cube(rgb_picture(Kind::Photo));
    return photo;
  }
  static const Indexed graphic = index_exactly(rgb_picture(Kind::Graphic));
  return graphic;
}

}  // namespace cp::bench
