// A large photo from its file's bytes to a slot's 67 x 67 rendering, ready to draw, side by side
// with libjpeg-turbo's own full decode of the same file: what a chosen picture costs beyond the
// decoding that no program can avoid.

#include <cstdio>  // jpeglib.h uses FILE and size_t without including their headers

#include <jpeglib.h>

#include "bench.h"
#include "core/picture/prepare.h"
#include "tests/writers/jpeg_writer.h"

namespace cp::bench {
namespace {

constexpr int kSlotSize = 67;
constexpr std::uint32_t kWhite = 0xFFFFFF;

bool prepared_for_slot(const std::vector<std::uint8_t>& bytes) {
  const decode::Result result = decode::decode(bytes, true);
  const auto* decoded = std::get_if<decode::Decoded>(&result);
  if (!decoded) return false;
  const Prepared prepared = prepare_picture(decoded->still, DisplayMode::CentreFit, kSlotSize,
                                            kSlotSize, kWhite, 1.0, Scaling::Averaging);
  benchmark::DoNotOptimize(prepared.pixels.bgrx.data());
  return prepared.pixels.width == kSlotSize;
}

// libjpeg-turbo alone: the whole picture decoded to RGBA rows, as fast as it goes.
bool libjpeg_turbo_decodes(const std::vector<std::uint8_t>& bytes) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const std::size_t row_bytes = std::size_t{info.output_width} * 4;
  std::vector<std::uint8_t> rgba(row_bytes * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[] = {rgba.data() + info.output_scanline * row_bytes};
    jpeg_read_scanlines(&info, rows, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  benchmark::DoNotOptimize(rgba.data());
  return true;
}

}  // namespace

void register_slot_benchmarks() {
  for (const auto& [width, height, name] :
       {std::tuple{6000, 4000, "24MP"}, std::tuple{8000, 6000, "48MP"}}) {
    const Input photo = made_once([width = width, height = height] {
      return testing::photo_jpeg(photo_of_size(width, height), width, height, 90);
    });
    const std::string ours = std::string("slot/ours/jpeg_") + name;
    const std::string reference = std::string("slot/libjpeg-turbo/jpeg_") + name;
    add_decoding(ours, photo, prepared_for_slot);
    add_decoding(reference, photo, libjpeg_turbo_decodes);
    // At most 1.3 times the full decode: a ratio of at least 1 / 1.3.
    add_comparison(std::string("bytes to 67x67 slot vs full decode, jpeg ") + name, ours, reference,
                   1 / 1.3);
  }
}

}  // namespace cp::bench
