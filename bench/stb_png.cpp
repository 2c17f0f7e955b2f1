/*
 * Decodes a PNG with stb_image, compiled here for PNG only and with static functions, then copies
 * the pixels into a Picture and frees stb's buffer.
 */
#include "stb_png.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace cp::bench {

decode::Picture read_png_with_stb(const std::vector<std::uint8_t>& png) {
  int width = 0, height = 0, channels = 0;
  // Four channels are requested, so stb returns RGBA and the copy is width x height x 4 bytes.
  stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height,
                                          &channels, 4);
  if (!pixels) return {};
  decode::Picture picture{
      width, height, false, {pixels, pixels + static_cast<std::size_t>(width) * height * 4}};
  stbi_image_free(pixels);
  return picture;
}

}  // namespace cp::bench
