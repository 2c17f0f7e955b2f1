/*
 * Makes and inspects the Picture buffers that decoders fill. check_size rejects a size before
 * anything is allocated, sized_picture allocates four bytes a pixel, and blank_picture and
 * make_picture build on it, so the check must come first. The alpha scans visit every fourth byte,
 * starting at index 3.
 */
#include "raster.h"

namespace cp::decode {

std::optional<Error> check_size(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return Error::Corrupt;
  // Each side alone below the limit keeps the product from overflowing.
  const auto max = static_cast<std::int64_t>(kMaxPixels);
  if (width > max || height > max || width * height > max) return Error::TooLarge;
  return std::nullopt;
}

Picture sized_picture(std::int64_t width, std::int64_t height) {
  Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  // The product fits because check_size has kept it at or below kMaxPixels; a 3 x 2 picture gets
  // 24 bytes.
  picture.rgba.resize(static_cast<std::size_t>(width * height) * 4);
  return picture;
}

Picture blank_picture(std::int64_t width, std::int64_t height) {
  Picture picture = sized_picture(width, height);
  make_opaque(picture);
  return picture;
}

std::variant<Picture, Error> make_picture(std::int64_t width, std::int64_t height) {
  if (const auto error = check_size(width, height)) return *error;
  return blank_picture(width, height);
}

namespace {

template <typename Test>
bool any_alpha(const Picture& picture, Test test) {
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
    if (test(picture.rgba[i])) return true;
  }
  return false;
}

}  // namespace

bool any_translucent(const Picture& picture) {
  return any_alpha(picture, [](std::uint8_t a) { return a < 255; });
}

bool any_alpha_set(const Picture& picture) {
  return any_alpha(picture, [](std::uint8_t a) { return a > 0; });
}

void make_opaque(Picture& picture) {
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  // Every alpha is now 255, so has_alpha is cleared to match.
  picture.has_alpha = false;
}

}  // namespace cp::decode
