#pragma once

// Writes small device-independent bitmaps for the BMP and icon tests, field by field, so that
// each test states only what it is about.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace cp::decode::testing {

using Data = std::vector<std::uint8_t>;
using Rgb = std::array<std::uint8_t, 3>;

inline void put_u16(Data& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void put_u32(Data& out, std::uint32_t value) {
  put_u16(out, value & 0xFFFF);
  put_u16(out, value >> 16);
}

inline void append(Data& out, const Data& more) { out.insert(out.end(), more.begin(), more.end()); }

struct Dib {
  std::uint32_t header_size = 40;  // 12 (core), 40, 52, 56, 108 or 124
  std::int32_t width = 1;
  std::int32_t height = 1;  // negative: top-down
  std::uint16_t planes = 1;
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;  // 0 RGB, 1 RLE8, 2 RLE4, 3 BITFIELDS
  std::uint32_t colours_used = 0;
  std::vector<std::uint32_t> masks;  // red, green, blue (alpha): in the header from 52 bytes on
  std::vector<Rgb> palette;
  Data pixels;  // as stored: the first stored row first, padding included
};

// The information header, any masks after it, and the colour table.
inline Data header_and_table(const Dib& dib) {
  Data out;
  put_u32(out, dib.header_size);
  if (dib.header_size == 12) {
    put_u16(out, static_cast<unsigned>(dib.width));
    put_u16(out, static_cast<unsigned>(dib.height));
    put_u16(out, dib.planes);
    put_u16(out, dib.bits);
  } else {
    put_u32(out, static_cast<std::uint32_t>(dib.width));
    put_u32(out, static_cast<std::uint32_t>(dib.height));
    put_u16(out, dib.planes);
    put_u16(out, dib.bits);
    put_u32(out, dib.compression);
    for (int i = 0; i < 3; ++i) put_u32(out, 0);  // image size, pixels per metre x and y
    put_u32(out, dib.colours_used);
    put_u32(out, 0);  // colours important
    const bool masks_inside = dib.header_size >= 52;
    for (std::size_t i = 0; i < dib.masks.size(); ++i) {
      if (masks_inside && out.size() >= dib.header_size) break;
      put_u32(out, dib.masks[i]);
    }
    out.resize(std::max<std::size_t>(out.size(), dib.header_size));
  }
  for (const Rgb& colour : dib.palette) {
    out.insert(out.end(), {colour[2], colour[1], colour[0]});
    if (dib.header_size != 12) out.push_back(0);
  }
  return out;
}

// A whole BMP file. The pixel offset points `gap` bytes past the colour table: unused bytes
// stand there, or with a negative gap the offset points into the table.
inline Data bmp_file(const Dib& dib, int gap = 0) {
  const Data head = header_and_table(dib);
  const auto offset = static_cast<std::uint32_t>(14 + static_cast<int>(head.size()) + gap);
  Data out = {'B', 'M'};
  put_u32(out, static_cast<std::uint32_t>(offset + dib.pixels.size()));
  put_u32(out, 0);  // reserved
  put_u32(out, offset);
  append(out, head);
  out.resize(out.size() + static_cast<std::size_t>(std::max(gap, 0)));
  append(out, dib.pixels);
  return out;
}

}  // namespace cp::decode::testing
