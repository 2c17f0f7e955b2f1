/*
 * Encodes decoded RGBA pictures as PNG in memory with libpng's simplified API. image_of fills the
 * header and write_png runs the writer. encode_png_rgb packs the pixels to RGB first, while
 * encode_png_rgba passes the RGBA rows through when the picture has alpha.
 */
#include "core/picture/png_encoder.h"

#include <png.h>

namespace cp {

namespace {

// Runs in two passes: with a null buffer the writer only reports the size it needs, then it writes
// into a buffer of that size, which the second pass trims to the bytes actually written. A row
// stride of 0 lets libpng work the stride out from the width and format.
std::vector<std::uint8_t> write_png(png_image& image, const std::uint8_t* rows) {
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows, 0, nullptr)) return {};
  std::vector<std::uint8_t> file(size);
  if (!png_image_write_to_memory(&image, file.data(), &size, 0, rows, 0, nullptr)) return {};
  file.resize(size);
  return file;
}

png_image image_of(const decode::Picture& picture, png_uint_32 format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = format;
  return image;
}

}  // namespace

std::vector<std::uint8_t> encode_png_rgb(const decode::Picture& picture) {
  // The simplified writer writes RGB only from RGB rows: the alpha is dropped here.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(picture.width) *
                                static_cast<std::size_t>(picture.height) * 3);
  // Stops when the RGB buffer is full, having read each RGBA pixel once and skipped its fourth
  // byte.
  for (std::size_t from = 0, to = 0; to < rgb.size(); from += 4, to += 3) {
    rgb[to] = picture.rgba[from];
    rgb[to + 1] = picture.rgba[from + 1];
    rgb[to + 2] = picture.rgba[from + 2];
  }
  png_image image = image_of(picture, PNG_FORMAT_RGB);
  return write_png(image, rgb.data());
}

std::vector<std::uint8_t> encode_png_rgba(const decode::Picture& picture) {
  if (!picture.has_alpha) return encode_png_rgb(picture);
  png_image image = image_of(picture, PNG_FORMAT_RGBA);
  return write_png(image, picture.rgba.data());
}

}  // namespace cp
