#include "writers.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <stdexcept>

namespace cp::bench {

namespace {

void u16(Encoded& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void u32(Encoded& out, std::uint32_t value) {
  u16(out, value & 0xFFFF);
  u16(out, value >> 16);
}

// BITMAPINFOHEADER (40 bytes), uncompressed.
void info_header(Encoded& out, int width, int height, int bits, std::uint32_t image_size) {
  u32(out, 40);
  u32(out, static_cast<std::uint32_t>(width));
  u32(out, static_cast<std::uint32_t>(height));
  u16(out, 1);  // planes
  u16(out, static_cast<unsigned>(bits));
  u32(out, 0);  // no compression
  u32(out, image_size);
  for (int i = 0; i < 4; ++i) u32(out, 0);  // resolution, colours used and important
}

// Bottom-up rows of blue, green, red (and alpha 255 when four bytes a pixel), padded to 4.
void dib_pixels(Encoded& out, const std::vector<std::uint8_t>& rgb, int width, int height,
                int bytes_per_pixel) {
  const std::size_t row_bytes = std::size_t(width) * bytes_per_pixel;
  for (int y = height - 1; y >= 0; --y) {
    const std::uint8_t* row = rgb.data() + std::size_t(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      out.insert(out.end(), {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
      if (bytes_per_pixel == 4) out.push_back(255);
    }
    out.insert(out.end(), (4 - row_bytes % 4) % 4, 0);
  }
}

// PCX run-length coding of one plane's scan line: runs of up to 63, and a byte of C0 or above
// always as a run, since alone it would read as a count.
void pcx_line(Encoded& out, const std::uint8_t* line, int count, int stride) {
  for (int x = 0; x < count;) {
    int run = 1;
    while (x + run < count && run < 63 && line[(x + run) * stride] == line[x * stride]) ++run;
    const std::uint8_t value = line[x * stride];
    if (run > 1 || value >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
    out.push_back(value);
    x += run;
  }
}

void pcx_header(Encoded& out, int width, int height, int planes) {
  out.insert(out.end(), {0x0A, 5, 1, 8});  // version 5, run-length coded, 8 bits a plane
  u16(out, 0);
  u16(out, 0);
  u16(out, static_cast<unsigned>(width - 1));
  u16(out, static_cast<unsigned>(height - 1));
  u16(out, 72);
  u16(out, 72);
  out.insert(out.end(), 48 + 1, 0);  // header palette, reserved
  out.push_back(static_cast<std::uint8_t>(planes));
  u16(out, static_cast<unsigned>(width));  // bytes a line and plane: width is even here
  u16(out, 1);                             // colour palette
  out.resize(128, 0);
}

struct PngBuffer {
  png_image image{};
  ~PngBuffer() { png_image_free(&image); }
};

}  // namespace

Encoded write_bmp24(const std::vector<std::uint8_t>& rgb, int width, int height) {
  const std::uint32_t image_size = std::uint32_t((width * 3 + 3) / 4 * 4) * height;
  Encoded out{'B', 'M'};
  u32(out, 54 + image_size);
  u32(out, 0);
  u32(out, 54);
  info_header(out, width, height, 24, image_size);
  dib_pixels(out, rgb, width, height, 3);
  return out;
}

// One 32-bit entry; the directory's width and height bytes say 0 (256 or more), the bitmap
// header the real size, its height doubled for the AND mask that follows the colours.
Encoded write_ico32(const std::vector<std::uint8_t>& rgb, int width, int height) {
  const std::uint32_t colour_size = std::uint32_t(width) * 4 * height;
  const std::uint32_t mask_size = std::uint32_t((width + 31) / 32 * 4) * height;
  const std::uint32_t entry_size = 40 + colour_size + mask_size;
  Encoded out;
  u16(out, 0);
  u16(out, 1);  // icon
  u16(out, 1);  // one image
  out.insert(out.end(), {0, 0, 0, 0});
  u16(out, 1);   // planes
  u16(out, 32);  // bits
  u32(out, entry_size);
  u32(out, 6 + 16);
  info_header(out, width, height * 2, 32, colour_size + mask_size);
  dib_pixels(out, rgb, width, height, 4);
  out.insert(out.end(), mask_size, 0);
  return out;
}

Encoded write_pcx24(const std::vector<std::uint8_t>& rgb, int width, int height) {
  Encoded out;
  pcx_header(out, width, height, 3);
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < 3; ++plane) {
      pcx_line(out, rgb.data() + std::size_t(y) * width * 3 + plane, width, 3);
    }
  }
  return out;
}

Encoded write_pcx8(const Indexed& picture, int width, int height) {
  Encoded out;
  pcx_header(out, width, height, 1);
  for (int y = 0; y < height; ++y) {
    pcx_line(out, picture.indices.data() + std::size_t(y) * width, width, 1);
  }
  out.push_back(0x0C);
  for (const auto& colour : picture.palette) out.insert(out.end(), colour.begin(), colour.end());
  return out;
}

Encoded write_jpeg(const std::vector<std::uint8_t>& rgb, int width, int height, int quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);  // the default error exit ends the program: inputs are ours
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + std::size_t(info.next_scanline) * width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  Encoded out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

Encoded write_png(const std::vector<std::uint8_t>& rgb, int width, int height) {
  PngBuffer png;
  png.image.version = PNG_IMAGE_VERSION;
  png.image.width = static_cast<png_uint_32>(width);
  png.image.height = static_cast<png_uint_32>(height);
  png.image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(png.image, size, 0, rgb.data(), 0, nullptr)) {
    throw std::runtime_error("libpng cannot size the benchmark picture");
  }
  Encoded out(size);
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, rgb.data(), 0, nullptr)) {
    throw std::runtime_error("libpng cannot write the benchmark picture");
  }
  out.resize(size);
  return out;
}

}  // namespace cp::bench
