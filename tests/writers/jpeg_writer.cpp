/*
 * Encodes JPEG files in memory with libjpeg: jpeg_file follows a JpegRecipe for size, input and
 * stored colour spaces, quality, chroma subsampling, Adobe marker and progressive mode, and feeds
 * the samples one row at a time. photo_jpeg uses default subsampling on RGB data, and grey_jpeg
 * encodes a one-channel XOR pattern.
 */
#include "tests/writers/jpeg_writer.h"

#include <cstdlib>

namespace cp::testing {
namespace {

int components(J_COLOR_SPACE space) {
  // Samples per pixel in the input rows; it must match `samples`, whose row stride is computed
  // from it.
  return space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3;
}

}  // namespace

Data jpeg_file(const JpegRecipe& recipe, const Data& samples) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);  // the default error exit ends the program: inputs are ours
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(recipe.width);
  info.image_height = static_cast<JDIMENSION>(recipe.height);
  info.input_components = components(recipe.input);
  info.in_color_space = recipe.input;
  // libjpeg derives its defaults from in_color_space, so the colour space must be set before this
  // call and the overrides after it.
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, recipe.stored);
  jpeg_set_quality(&info, recipe.quality, TRUE);
  if (recipe.full_chroma) {
    for (int c = 0; c < info.num_components; ++c) {
      // One-to-one sampling for every component turns off the chroma subsampling that the defaults
      // choose for YCbCr.
      info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    }
  }
  info.write_Adobe_marker = recipe.adobe_marker;
  if (recipe.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  const std::size_t stride = std::size_t(recipe.width) * info.input_components;
  while (info.next_scanline < info.image_height) {
    // jpeg_write_scanlines takes a non-const row pointer; it only reads the rows.
    auto* row = const_cast<JSAMPLE*>(samples.data() + info.next_scanline * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // The bytes are copied out before destroy; the buffer that jpeg_mem_dest allocated is freed by
  // the caller with free().
  Data file(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return file;
}

Data photo_jpeg(const Data& rgb, int width, int height, int quality) {
  return jpeg_file({.width = width, .height = height, .quality = quality, .full_chroma = false},
                   rgb);
}

Data grey_jpeg(int width, int height) {
  Data samples(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      samples[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
          static_cast<std::uint8_t>((x ^ y) & 0xFF);
    }
  }
  return jpeg_file({.width = width,
                    .height = height,
                    .input = JCS_GRAYSCALE,
                    .stored = JCS_GRAYSCALE,
                    .quality = 75,
                    .full_chroma = true},
                   samples);
}

}  // namespace cp::testing
