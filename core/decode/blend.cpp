#include <algorithm>

#include "decode.h"

namespace cp::decode {

namespace {

// 1/255 as the single-precision constant the blend has always used (0.003921568859368563).
constexpr float kOneIn255 = 0.003921569f;

// c * f + b * (1 - f) with f = a * kOneIn255, fraction dropped. Evaluated in double: for
// every c, b and a this gives the same figures as x87 extended precision, while float does
// not (black at alpha 1 over white must give 253, float gives 254).
std::uint8_t blend(std::uint8_t colour, std::uint8_t background, std::uint8_t alpha) {
  const double f = static_cast<float>(alpha * kOneIn255);
  const double value = colour * f + background * (1.0 - f);
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value), 0, 255));
}

}  // namespace

Picture over_background(const Picture& picture, std::uint32_t background_rgb) {
  Picture out = picture;
  const std::uint8_t background[3] = {static_cast<std::uint8_t>(background_rgb >> 16),
                                      static_cast<std::uint8_t>(background_rgb >> 8),
                                      static_cast<std::uint8_t>(background_rgb)};
  for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    std::uint8_t* pixel = out.rgba.data() + i;
    if (pixel[3] == 255) continue;
    for (int c = 0; c < 3; ++c) pixel[c] = blend(pixel[c], background[c], pixel[3]);
    pixel[3] = 255;
  }
  out.has_alpha = false;
  return out;
}

}  // namespace cp::decode
