// Pictures decoded for a display much smaller than they are: the formats read row by row come
// shrunk by a whole number, each pixel the alpha-weighted average of the block it stands for,
// as the test's own averaging of the whole picture gives it; the others come whole.

#include <gtest/gtest.h>

#include <functional>

#include "core/decode/decode.h"
#include "core/decode/formats.h"
#include "tests/writers/bmp_writer.h"
#include "tests/writers/gif_builder.h"
#include "tests/writers/pcx_writer.h"
#include "tests/writers/png_writer.h"

namespace cp::decode {
namespace {

using cp::testing::Data;
using cp::testing::Dib;
using cp::testing::PngRecipe;

// A deterministic mess of colours; `alpha` varies the alpha too, with whole runs transparent.
Data pixels(int width, int height, bool alpha) {
  Data rgba;
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      rgba.push_back(static_cast<std::uint8_t>(x * 5 + (noise >> 28)));
      rgba.push_back(static_cast<std::uint8_t>(y * 7));
      rgba.push_back(static_cast<std::uint8_t>(noise >> 24));
      const bool clear = alpha && (x / 3 + y) % 5 == 0;
      rgba.push_back(!alpha ? 255 : clear ? 0 : static_cast<std::uint8_t>(noise >> 16 | 1));
    }
  }
  return rgba;
}

Data drop_alpha(const Data& rgba) {
  Data rgb;
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i] + 3);
  return rgb;
}

Data png_rgba(const Data& rgba, int width, int height) {
  PngRecipe recipe{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
  recipe.rows = rgba;
  return cp::testing::png_file(recipe);
}

Data png_interlaced(const Data& rgba, int width, int height) {
  PngRecipe recipe{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
  recipe.rows = rgba;
  recipe.interlaced = true;
  return cp::testing::png_file(recipe);
}

// 16-bit samples, each byte twice: read through libpng's sequential reader either way.
Data png_sixteen_bit(const Data& rgba, int width, int height) {
  PngRecipe recipe{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 16,
                   cp::testing::kRgb};
  for (std::uint8_t sample : drop_alpha(rgba)) recipe.rows.insert(recipe.rows.end(), 2, sample);
  return cp::testing::png_file(recipe);
}

// 32 bits with an alpha mask, top-down, blue first.
Data bmp_bgra(const Data& rgba, int width, int height) {
  Dib dib{.header_size = 108, .width = width, .height = -height, .bits = 32, .compression = 3};
  dib.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    dib.pixels.insert(dib.pixels.end(), {rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]});
  }
  return cp::testing::bmp_file(dib);
}

// The same with every alpha 0: a spare byte, so the picture is opaque.
Data bmp_zero_alpha(const Data& rgba, int width, int height) {
  Data cleared = rgba;
  for (std::size_t i = 3; i < cleared.size(); i += 4) cleared[i] = 0;
  return bmp_bgra(cleared, width, height);
}

Data bmp24(const Data& rgba, int width, int height) {
  return cp::testing::bmp24_file(drop_alpha(rgba), width, height);
}

// Run-length coded, bottom-up: each stored row a run of its index, a delta that skips two rows
// on the way, and an early end that leaves the top rows black.
Data bmp_rle8(int width, int height) {
  Dib dib{.width = width, .height = height, .bits = 8, .compression = 1};
  for (int i = 0; i < 256; ++i) {
    dib.palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 90});
  }
  dib.colours_used = 256;
  for (int row = 0; row < height - 5; ++row) {
    if (row == 10) {
      dib.pixels.insert(dib.pixels.end(), {0, 2, 4, 2});  // 4 right, 2 up
      row += 2;
    }
    dib.pixels.insert(dib.pixels.end(), {static_cast<std::uint8_t>(width / 2),
                                         static_cast<std::uint8_t>(row * 3), 0, 0});
  }
  dib.pixels.insert(dib.pixels.end(), {0, 1});
  return cp::testing::bmp_file(dib);
}

Data pcx24(const Data& rgba, int width, int height) {
  return cp::testing::pcx24_file(drop_alpha(rgba), width, height);
}

// A screen with one interlaced image off its corner, index 0 transparent: shown still.
Data gif_on_screen(int width, int height) {
  std::vector<cp::testing::Rgb> palette;
  for (int i = 0; i < 16; ++i) {
    palette.push_back({static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 9),
                       static_cast<std::uint8_t>(i * i)});
  }
  Data indices;
  for (int i = 0; i < 20 * 15; ++i) indices.push_back(static_cast<std::uint8_t>(i * 7 % 16));
  return cp::testing::GifBuilder(width, height, palette)
      .control(0, 0, 0)
      .image(7, 5, 20, 15, indices, {.interlaced = true})
      .trailer()
      .bytes();
}

// The test's own reading of a shrunk picture: every kept pixel averages its block of the whole
// one, colours weighted by alpha, rounded to the nearest.
Picture averaged(const Picture& whole, int by) {
  if (by == 1) return whole;
  Picture out{(whole.width + by - 1) / by, (whole.height + by - 1) / by, false, {}};
  for (int oy = 0; oy < out.height; ++oy) {
    for (int ox = 0; ox < out.width; ++ox) {
      std::uint64_t sums[4] = {}, count = 0;
      for (int y = oy * by; y < std::min(whole.height, (oy + 1) * by); ++y) {
        for (int x = ox * by; x < std::min(whole.width, (ox + 1) * by); ++x) {
          const std::uint8_t* p = &whole.rgba[(static_cast<std::size_t>(y) * whole.width + x) * 4];
          for (int c = 0; c < 3; ++c) sums[c] += std::uint64_t{p[c]} * p[3];
          sums[3] += p[3];
          ++count;
        }
      }
      for (int c = 0; c < 3; ++c) {
        out.rgba.push_back(
            sums[3] == 0 ? 0 : static_cast<std::uint8_t>((sums[c] + sums[3] / 2) / sums[3]));
      }
      out.rgba.push_back(static_cast<std::uint8_t>((sums[3] + count / 2) / count));
    }
  }
  return out;
}

const Decoded& decoded_of(const Result& result) {
  if (const Error* error = std::get_if<Error>(&result)) {
    ADD_FAILURE() << "refused: " << message(*error);
    static const Decoded none;
    return none;
  }
  return std::get<Decoded>(result);
}

struct Case {
  const char* name;
  std::function<Data()> file;
  int width, height;
  ShownWithin shown;
  int reduction;  // 1: the whole picture, whatever the display
  bool alpha;     // translucent pixels survive
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

constexpr int kW = 50, kH = 37;
const Data kOpaque = pixels(kW, kH, false), kTranslucent = pixels(kW, kH, true);

class Shrunk : public ::testing::TestWithParam<Case> {};

TEST_P(Shrunk, AsTheWholePictureAveragedInBlocks) {
  const Case& c = GetParam();
  const Data file = c.file();
  const Result whole_result = decode(file), shrunk_result = decode(file, true, c.shown);
  const Decoded& whole = decoded_of(whole_result);
  const Decoded& shrunk = decoded_of(shrunk_result);
  ASSERT_EQ(whole.still.width, c.width);
  ASSERT_EQ(whole.still.height, c.height);

  const Picture want = averaged(whole.still, c.reduction);
  EXPECT_EQ(shrunk.still.width, want.width);
  EXPECT_EQ(shrunk.still.height, want.height);
  EXPECT_TRUE(shrunk.still.rgba == want.rgba);
  EXPECT_EQ(shrunk.still.has_alpha, c.alpha);
  EXPECT_EQ(whole.still.has_alpha, c.alpha);
  const bool smaller = c.reduction > 1;
  EXPECT_EQ(shrunk.own_width, smaller ? c.width : 0);
  EXPECT_EQ(shrunk.own_height, smaller ? c.height : 0);

  // What was decoded for a display serves that display alone.
  EXPECT_TRUE(decoded_alike(shrunk, c.shown));
  EXPECT_EQ(decoded_alike(shrunk, {}), !smaller);
  EXPECT_EQ(decoded_alike(whole, c.shown), !smaller);
}

// 50 x 37 within 4 x 3: three times smaller keeps at least four times the display (16 x 12).
INSTANTIATE_TEST_SUITE_P(
    RowByRow, Shrunk,
    ::testing::Values(
        Case{"png_rgba", [] { return png_rgba(kTranslucent, kW, kH); }, kW, kH, {4, 3}, 3, true},
        Case{"png_opaque_rgba", [] { return png_rgba(kOpaque, kW, kH); }, kW, kH, {4, 3}, 3, false},
        Case{"png_16_bit",
             [] { return png_sixteen_bit(kOpaque, kW, kH); },
             kW,
             kH,
             {4, 3},
             3,
             false},
        Case{
            "png_tall_display", [] { return png_rgba(kOpaque, kW, kH); }, kW, kH, {2, 9}, 1, false},
        Case{"png_interlaced",
             [] { return png_interlaced(kTranslucent, kW, kH); },
             kW,
             kH,
             {4, 3},
             1,
             true},
        Case{"bmp_24_bottom_up", [] { return bmp24(kOpaque, kW, kH); }, kW, kH, {3, 2}, 4, false},
        Case{"bmp_bgra_top_down",
             [] { return bmp_bgra(kTranslucent, kW, kH); },
             kW,
             kH,
             {4, 3},
             3,
             true},
        Case{"bmp_alpha_all_zero",
             [] { return bmp_zero_alpha(kTranslucent, kW, kH); },
             kW,
             kH,
             {4, 3},
             3,
             false},
        Case{"bmp_rle8", [] { return bmp_rle8(40, 30); }, 40, 30, {2, 2}, 3, false},
        Case{"gif_still", [] { return gif_on_screen(kW, kH); }, kW, kH, {4, 3}, 3, true},
        Case{"pcx_true_colour", [] { return pcx24(kOpaque, kW, kH); }, kW, kH, {1, 1}, 9, false}));

}  // namespace
}  // namespace cp::decode
