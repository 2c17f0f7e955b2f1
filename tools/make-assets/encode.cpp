/*
 * Encodes QImages into PNG or JPEG bytes held in memory. encode_png converts to 8-bit RGB or RGBA,
 * points libpng's output at a Bytes through append_png_bytes, turns libpng errors into exceptions
 * through fail_png, and lets write_png emit the header, any text chunks, the rows and the end.
 * encode_jpeg does the same with libjpeg's memory destination and can place an APP1 marker
 * straight after the start of the file. encode_jpeg_near calls encode_jpeg once for each quality
 * from min_quality up to 95 and keeps the result whose size is closest to the target.
 */
#include "encode.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace make_assets {
namespace {

// libpng's write callback; the io pointer is the Bytes given to png_set_write_fn.
void append_png_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Used as libpng's error handler, so failures leave libpng by exception instead of through setjmp.
[[noreturn]] void fail_png(png_structp, png_const_charp message) {
  throw std::runtime_error(std::string("libpng: ") + message);
}

void write_png(png_structp png, png_infop info, const QImage& pixels, PngColour colour,
               const std::vector<PngText>& texts) {
  // Must agree with the conversion in encode_png, since rows go to libpng as raw bytes: 4 per
  // pixel for RGBA, 3 for RGB.
  const int type = colour == PngColour::Rgba ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width()),
               static_cast<png_uint_32>(pixels.height()), 8, type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  // The chunks point into the strings of texts, which stay alive for the whole call.
  std::vector<png_text> chunks(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
    chunks[i].key = const_cast<char*>(texts[i].key.c_str());
    chunks[i].text = const_cast<char*>(texts[i].value.c_str());
  }
  if (!chunks.empty()) png_set_text(png, info, chunks.data(), static_cast<int>(chunks.size()));
  png_write_info(png, info);
  for (int y = 0; y < pixels.height(); ++y) {
    png_write_row(png, const_cast<png_bytep>(pixels.constScanLine(y)));
  }
  png_write_end(png, info);
}

}  // namespace

Bytes encode_png(const QImage& image, PngColour colour, const std::vector<PngText>& texts) {
  const QImage pixels = image.convertToFormat(colour == PngColour::Rgba ? QImage::Format_RGBA8888
                                                                        : QImage::Format_RGB888);
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail_png, nullptr);
  // When the write struct cannot be made, info stays null and the single check below covers both
  // failures.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) throw std::runtime_error("libpng: out of memory");
  png_set_write_fn(png, &out, append_png_bytes, nullptr);
  // The structs are destroyed before any exception is rethrown, and again on the normal path.
  try {
    write_png(png, info, pixels, colour, texts);
  } catch (...) {
    png_destroy_write_struct(&png, &info);
    throw;
  }
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes encode_jpeg(const QImage& image, const JpegOptions& options) {
  const QImage pixels = image.convertToFormat(QImage::Format_RGB888);
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);  // our own drawings never make it fail: it exits if so
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows buffer itself; it is copied and then released with free.
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = static_cast<JDIMENSION>(pixels.width());
  jpeg.image_height = static_cast<JDIMENSION>(pixels.height());
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  // Must follow in_color_space, because the defaults are chosen from the colour space.
  jpeg_set_defaults(&jpeg);
  // TRUE limits the quantisation tables to baseline values.
  jpeg_set_quality(&jpeg, options.quality, TRUE);
  jpeg.optimize_coding = TRUE;  // still baseline (SOF0): only the Huffman tables change
  jpeg.write_JFIF_header = options.jfif ? TRUE : FALSE;
  // TRUE writes complete tables into the file.
  jpeg_start_compress(&jpeg, TRUE);
  // A marker is only accepted between jpeg_start_compress and the first scanline, so it lands
  // after SOI and any JFIF APP0.
  if (!options.app1.empty()) {
    jpeg_write_marker(&jpeg, JPEG_APP0 + 1, options.app1.data(),
                      static_cast<unsigned>(options.app1.size()));
  }
  while (jpeg.next_scanline < jpeg.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels.constScanLine(static_cast<int>(jpeg.next_scanline)));
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Bytes encode_jpeg_near(const QImage& image, std::size_t target_bytes, JpegOptions options,
                       int min_quality) {
  Bytes best;
  std::size_t best_distance = SIZE_MAX;
  // With the default of 70, this makes 26 encodes. Only a strictly smaller distance replaces the
  // best, so ties keep the lower quality. Example: for a target of 20 000 bytes, 19 500 at 80
  // (distance 500) loses to 20 400 at 81 (distance 400). If min_quality is above 95, nothing is
  // encoded and the result is empty.
  for (int quality = min_quality; quality <= 95; ++quality) {
    options.quality = quality;
    Bytes candidate = encode_jpeg(image, options);
    const std::size_t distance = candidate.size() > target_bytes ? candidate.size() - target_bytes
                                                                 : target_bytes - candidate.size();
    if (distance < best_distance) {
      best_distance = distance;
      best = std::move(candidate);
    }
  }
  return best;
}

}  // namespace make_assets
