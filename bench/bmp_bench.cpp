// BMP, 24 bits a pixel: ours against stb_image and against a floor, a plain loop that only
// turns the rows upright and swaps blue and red. Our decoder writes RGBA (4 bytes a pixel),
// so the floor is measured writing RGB and writing RGBA.

#include <memory>

#include "bench.h"
#include "core/decode/formats.h"
#include "tests/writers/bmp_writer.h"

namespace cp::bench {

namespace {

constexpr std::size_t kPixelOffset = 54;

// The least any decoder must do: read each bottom-up row and write it top-down, blue and red
// swapped. Output buffer uninitialised, as a decoder's would be.
template <int kOutBytes>
bool floor_decode(const std::vector<std::uint8_t>& bytes) {
  const std::size_t in_stride = (std::size_t(kWidth) * 3 + 3) / 4 * 4;
  std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[std::size_t(kWidth) * kHeight * kOutBytes]);
  for (int y = 0; y < kHeight; ++y) {
    const std::uint8_t* in = bytes.data() + kPixelOffset + std::size_t(kHeight - 1 - y) * in_stride;
    std::uint8_t* row = out.get() + std::size_t(y) * kWidth * kOutBytes;
    for (int x = 0; x < kWidth; ++x) {
      row[x * kOutBytes] = in[x * 3 + 2];
      row[x * kOutBytes + 1] = in[x * 3 + 1];
      row[x * kOutBytes + 2] = in[x * 3];
      if constexpr (kOutBytes == 4) row[x * kOutBytes + 3] = 255;
    }
  }
  benchmark::DoNotOptimize(out.get());
  return true;
}

}  // namespace

void register_bmp_benchmarks() {
  for (const Kind kind : {Kind::Photo, Kind::Graphic}) {
    const std::string picture = size_and_kind(kind), name = "bmp24/";
    const Input input =
        made_once([kind] { return testing::bmp24_file(rgb_picture(kind), kWidth, kHeight); });
    add_decoding(name + "ours/" + picture, input,
                 [](const auto& bytes) { return decodes(decode::decode_bmp(bytes)); });
    add_decoding(name + "stb_image_rgba/" + picture, input,
                 [](const auto& bytes) { return stb_decodes(bytes, 4); });
    add_decoding(name + "stb_image_rgb/" + picture, input,
                 [](const auto& bytes) { return stb_decodes(bytes, 3); });
    add_decoding(name + "floor_rgb/" + picture, input, floor_decode<3>);
    add_decoding(name + "floor_rgba/" + picture, input, floor_decode<4>);
    const std::string ours = name + "ours/" + picture;
    add_comparison("BMP vs stb_image (RGBA out), " + picture, ours,
                   name + "stb_image_rgba/" + picture, 5);
    add_comparison("BMP vs stb_image (RGB out), " + picture, ours,
                   name + "stb_image_rgb/" + picture, 5);
    // Within 1.5 times the floor's time: a ratio of at least 1 / 1.5.
    add_comparison("BMP vs floor writing RGBA, " + picture, ours, name + "floor_rgba/" + picture,
                   1 / 1.5);
    add_comparison("BMP vs floor writing RGB, " + picture, ours, name + "floor_rgb/" + picture,
                   1 / 1.5);
  }
}

}  // namespace cp::bench
