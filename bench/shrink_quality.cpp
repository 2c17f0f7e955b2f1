// How far what a slot shows of a picture decoded for its size (JPEG's DCT scaling, rows of PNG,
// BMP and PCX shrunk as they are read) is from what it shows of the whole picture decoded, on
// any pictures given: each is decoded whole, written again as PNG, BMP and PCX by the test
// writers, and each of those (and the file itself) is shown both ways in square boxes of 67, 32
// and 16 pixels, fitted in centred over white. Pairs that decode alike are left out.
//   shrink-quality FILE...
// Prints, by format: the pairs compared, the mean difference in levels over every channel of
// every pixel, the worst picture's mean, and the largest difference of any one channel.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/decode/decode.h"
#include "core/picture/prepare.h"
#include "tests/writers/bmp_writer.h"
#include "tests/writers/pcx_writer.h"
#include "tests/writers/png_writer.h"

namespace {

using cp::decode::Decoded;
using Bytes = std::vector<std::uint8_t>;

struct Tally {
  int pairs = 0;
  double sum = 0;  // of absolute differences
  double samples = 0;
  double worst_mean = 0;
  int worst_sample = 0;
};

Bytes read_file(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const Decoded* decoded_of(const cp::decode::Result& result) {
  return std::get_if<Decoded>(&result);
}

cp::Prepared shown(const Decoded& decoded, int box) {
  const cp::Look look{cp::DisplayMode::CentreFit, box,  box, 0xFFFFFF,
                      cp::Scaling::Averaging,     {1.0}};
  const int own_width = decoded.own_width > 0 ? decoded.own_width : decoded.still.width;
  const int own_height = decoded.own_height > 0 ? decoded.own_height : decoded.still.height;
  return std::move(cp::prepare_set(decoded.still, own_width, own_height, look).by_ratio.front());
}

void compare(Tally& tally, const Bytes& file, int box) {
  const cp::decode::Result whole = cp::decode::decode(file, false);
  const cp::decode::Result small = cp::decode::decode(file, false, {box, box});
  const Decoded* w = decoded_of(whole);
  const Decoded* s = decoded_of(small);
  if (!w || !s || s->still.width == w->still.width) return;
  const cp::Prepared a = shown(*w, box), b = shown(*s, box);
  if (a.pixels.bgrx.size() != b.pixels.bgrx.size() || a.pixels.bgrx.empty()) return;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.bgrx.size(); ++i) {
    if (i % 4 == 3) continue;
    const int difference = std::abs(a.pixels.bgrx[i] - b.pixels.bgrx[i]);
    sum += difference;
    tally.worst_sample = std::max(tally.worst_sample, difference);
  }
  const double samples = static_cast<double>(a.pixels.bgrx.size()) * 3 / 4;
  ++tally.pairs;
  tally.sum += sum;
  tally.samples += samples;
  tally.worst_mean = std::max(tally.worst_mean, sum / samples);
}

std::vector<std::uint8_t> rgb_of(const cp::decode::Picture& picture) {
  // Over white, as a slot shows it: BMP and PCX keep no alpha.
  const cp::decode::Picture opaque = cp::decode::over_background(picture, 0xFFFFFF);
  std::vector<std::uint8_t> rgb;
  for (std::size_t i = 0; i < opaque.rgba.size(); i += 4) {
    rgb.insert(rgb.end(), &opaque.rgba[i], &opaque.rgba[i] + 3);
  }
  return rgb;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, Tally> tallies;
  for (int i = 1; i < argc; ++i) {
    const Bytes file = read_file(argv[i]);
    const cp::decode::Result result = cp::decode::decode(file, false);
    const Decoded* decoded = decoded_of(result);
    if (!decoded) continue;
    const cp::decode::Picture& picture = decoded->still;
    const std::vector<std::uint8_t> rgb = rgb_of(picture);
    std::map<std::string, Bytes> variants = {
        {"png (RGBA)", cp::testing::libpng_file(picture.rgba, picture.width, picture.height, 4)},
        {"bmp (24 bits)", cp::testing::bmp24_file(rgb, picture.width, picture.height)},
    };
    if (picture.width % 2 == 0) {
      variants["pcx (24 bits)"] = cp::testing::pcx24_file(rgb, picture.width, picture.height);
    }
    if (decoded->format == cp::decode::Format::Jpeg) variants["jpeg (the file)"] = file;
    for (const int box : {67, 32, 16}) {
      for (const auto& [name, bytes] : variants) compare(tallies[name], bytes, box);
    }
  }
  std::printf("| format | pairs | mean difference | worst picture's mean | largest |\n");
  std::printf("|---|---|---|---|---|\n");
  for (const auto& [name, t] : tallies) {
    std::printf("| %s | %d | %.3f | %.3f | %d |\n", name.c_str(), t.pairs,
                t.samples > 0 ? t.sum / t.samples : 0.0, t.worst_mean, t.worst_sample);
  }
  return 0;
}
