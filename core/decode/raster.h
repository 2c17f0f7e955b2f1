#pragma once

// Small helpers that the decoders of this folder share for making and filling a Picture.

#include <cstdint>
#include <optional>
#include <variant>

#include "error.h"
#include "picture.h"

namespace cp::decode {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

inline constexpr Rgba kBlack{0, 0, 0, 255};

// Why a width x height picture cannot be made, if it cannot: zero or negative sides are
// Corrupt, more than kMaxPixels is TooLarge.
std::optional<Error> check_size(std::int64_t width, std::int64_t height);

// A width x height picture of zero bytes, for a decoder that writes every one of them; the
// size must have passed check_size.
Picture sized_picture(std::int64_t width, std::int64_t height);

// A width x height picture of opaque black; the size must have passed check_size.
Picture blank_picture(std::int64_t width, std::int64_t height);

// check_size, then blank_picture.
std::variant<Picture, Error> make_picture(std::int64_t width, std::int64_t height);

// Callers keep x and y inside the picture.
inline void put_pixel(Picture& picture, std::int64_t x, std::int64_t y, Rgba colour) {
  std::uint8_t* p = picture.rgba.data() + (y * picture.width + x) * 4;
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
  p[3] = colour.a;
}

// True when some pixel's alpha is below 255.
bool any_translucent(const Picture& picture);

// True when some pixel's alpha is above 0.
bool any_alpha_set(const Picture& picture);

void make_opaque(Picture& picture);

}  // namespace cp::decode
