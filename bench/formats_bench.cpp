// JPEG, PNG, ICO and PCX: our throughput, with stb_image beside ours where it reads the format
// (JPEG and PNG; it reads no PCX, and an icon only through its PNG or BMP reader).

#include "bench.h"
#include "core/decode/formats.h"
#include "tests/writers/icon_writer.h"
#include "tests/writers/jpeg_writer.h"
#include "tests/writers/pcx_writer.h"
#include "tests/writers/png_writer.h"

namespace cp::bench {

namespace {

// The quality passed to the JPEG writer for both picture kinds.
constexpr int kJpegQuality = 90;

// Registers ours and stb_image on the same cached input, plus a summary comparison with no goal.
// stb_decodes uses its default of 4 channels, so both sides produce RGBA.
void add_with_stb(const std::string& format, Kind kind, const Input& input,
                  decode::Result (*ours)(decode::Bytes)) {
  const std::string picture = size_and_kind(kind);
  add_decoding(format + "/ours/" + picture, input,
               [ours](const auto& bytes) { return decodes(ours(bytes)); });
  add_decoding(format + "/stb_image/" + picture, input,
               [](const auto& bytes) { return stb_decodes(bytes); });
  add_comparison(format + " vs stb_image, " + picture, format + "/ours/" + picture,
                 format + "/stb_image/" + picture);
}

}  // namespace

void register_format_benchmarks() {
  for (const Kind kind : {Kind::Photo, Kind::Graphic}) {
    const std::string picture = size_and_kind(kind);
    // Each made_once input is built on first use and shared by the two benchmarks that
    // add_with_stb registers for it.
    add_with_stb("jpeg", kind, made_once([kind] {
                   return testing::photo_jpeg(rgb_picture(kind), kWidth, kHeight, kJpegQuality);
                 }),
                 decode::decode_jpeg);
    add_with_stb("png", kind, made_once([kind] {
                   return testing::libpng_file(rgb_picture(kind), kWidth, kHeight, 3);
                 }),
                 decode::decode_png);
    // ICO and PCX get only our decoder and no comparison, because stb_image has no reader called
    // for them here.
    add_decoding("ico32/ours/" + picture, made_once([kind] {
                   return testing::icon32_file(rgb_picture(kind), kWidth, kHeight);
                 }),
                 [](const auto& bytes) { return decodes(decode::decode_icon(bytes)); });
    add_decoding("pcx24/ours/" + picture, made_once([kind] {
                   return testing::pcx24_file(rgb_picture(kind), kWidth, kHeight);
                 }),
                 [](const auto& bytes) { return decodes(decode::decode_pcx(bytes)); });
    add_decoding("pcx8/ours/" + picture, made_once([kind] {
                   // 8-bit PCX is built from the indexed version of the picture, its indices and
                   // palette, rather than from the RGB pixels.
                   const Indexed& indexed = indexed_picture(kind);
                   return testing::pcx8_file(indexed.indices, indexed.palette, kWidth, kHeight);
                 }),
                 [](const auto& bytes) { return decodes(decode::decode_pcx(bytes)); });
  }
}

}  // namespace cp::bench
