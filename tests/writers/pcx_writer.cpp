#include "tests/writers/pcx_writer.h"

#include <algorithm>
#include <stdexcept>

namespace cp::testing {
namespace {

void put_u16_at(Data& out, std::size_t at, unsigned value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// One plane of a scan line, `count` bytes `stride` apart, appended run-length coded: runs of up
// to 63, and a byte of C0 or above always as a run, since alone it would read as a count.
void append_runs(Data& out, const std::uint8_t* line, int count, int stride) {
  for (int x = 0; x < count;) {
    int run = 1;
    while (x + run < count && run < 63 && line[(x + run) * stride] == line[x * stride]) ++run;
    const std::uint8_t value = line[x * stride];
    if (run > 1 || value >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
    out.push_back(value);
    x += run;
  }
}

// The header of a picture whose lines are one byte a pixel and plane, with no padding.
Pcx unpadded(int width, int height, std::uint8_t planes) {
  if (width % 2 != 0) throw std::invalid_argument("a PCX line is an even number of bytes");
  return {.x_max = unsigned(width - 1),
          .y_max = unsigned(height - 1),
          .planes = planes,
          .bytes_per_line = unsigned(width)};
}

}  // namespace

Data pcx_file(const Pcx& pcx) {
  Data out(128, 0);
  out[0] = 0x0A;
  out[1] = pcx.version;
  out[2] = 1;  // run-length coding
  out[3] = pcx.bits;
  put_u16_at(out, 4, pcx.x_min);
  put_u16_at(out, 6, pcx.y_min);
  put_u16_at(out, 8, pcx.x_max);
  put_u16_at(out, 10, pcx.y_max);
  for (std::size_t i = 0; i < pcx.header_palette.size(); ++i) {
    std::copy(pcx.header_palette[i].begin(), pcx.header_palette[i].end(), out.begin() + 16 + 3 * i);
  }
  out[65] = pcx.planes;
  put_u16_at(out, 66, pcx.bytes_per_line);
  append(out, pcx.data);
  if (pcx.palette) {
    out.push_back(0x0C);
    for (std::size_t i = 0; i < 256; ++i) {
      const Rgb colour = i < pcx.palette->size() ? (*pcx.palette)[i] : Rgb{};
      out.insert(out.end(), colour.begin(), colour.end());
    }
  }
  return out;
}

Data pcx24_file(const Data& rgb, int width, int height) {
  Pcx pcx = unpadded(width, height, 3);
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < 3; ++plane) {
      append_runs(pcx.data, rgb.data() + std::size_t(y) * width * 3 + plane, width, 3);
    }
  }
  return pcx_file(pcx);
}

Data pcx8_file(const Data& indices, const std::vector<Rgb>& palette, int width, int height) {
  Pcx pcx = unpadded(width, height, 1);
  for (int y = 0; y < height; ++y) {
    append_runs(pcx.data, indices.data() + std::size_t(y) * width, width, 1);
  }
  pcx.palette = palette;
  return pcx_file(pcx);
}

}  // namespace cp::testing
