#pragma once

// Colours as the exporter handles them: 0xRRGGBB in one 32-bit word, compared by squared
// distance in RGB, the measure that the PSNR of the result is taken in.

#include <cstdint>
#include <vector>

namespace cp::exporting {

using Rgb = std::uint32_t;  // 0xRRGGBB
using Palette = std::vector<Rgb>;

inline constexpr int kGifColours = 256;

constexpr int red(Rgb c) { return static_cast<int>(c >> 16 & 0xFF); }
constexpr int green(Rgb c) { return static_cast<int>(c >> 8 & 0xFF); }
constexpr int blue(Rgb c) { return static_cast<int>(c & 0xFF); }
constexpr Rgb rgb(int r, int g, int b) {
  return static_cast<Rgb>(r) << 16 | static_cast<Rgb>(g) << 8 | static_cast<Rgb>(b);
}

constexpr int distance2(Rgb a, Rgb b) {
  const int dr = red(a) - red(b);
  const int dg = green(a) - green(b);
  const int db = blue(a) - blue(b);
  return dr * dr + dg * dg + db * db;
}

// The colour of an RGBA pixel; its alpha is ignored (the composition is opaque).
inline Rgb rgb_at(const std::uint8_t* rgba) { return rgb(rgba[0], rgba[1], rgba[2]); }

}  // namespace cp::exporting
