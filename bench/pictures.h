#pragma once

// The large pictures the benchmarks decode, made here so that no file is needed: 12
// megapixels, in two kinds that stress a decoder differently.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cp::bench {

inline constexpr int kWidth = 4000;
inline constexpr int kHeight = 3000;
inline constexpr double kMegapixels = kWidth * kHeight / 1e6;

enum class Kind {
  Photo,    // smooth shading with grain: short runs, many colours
  Graphic,  // flat areas with sharp edges: long runs, few colours
};

// "4000x3000_photo": how benchmarks are named.
std::string size_and_kind(Kind kind);

// A photo of any size: smooth shading with grain, top-down rows of red, green, blue.
std::vector<std::uint8_t> photo_of_size(int width, int height);

// kWidth x kHeight, top-down rows of red, green, blue.
const std::vector<std::uint8_t>& rgb_picture(Kind kind);

// The same picture reduced to 256 colours (dithered for a photo), with its palette.
struct Indexed {
  std::vector<std::uint8_t> indices;
  std::vector<std::array<std::uint8_t, 3>> palette;
};
const Indexed& indexed_picture(Kind kind);

}  // namespace cp::bench
