#pragma once

// The byte helpers that the picture writers share: files as byte vectors, numbers written
// little-endian (BMP, ICO, PCX, GIF) or big-endian (PNG).

#include <array>
#include <cstdint>
#include <vector>

namespace cp::testing {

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

inline void put_u32_big_endian(Data& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

inline void append(Data& out, const Data& more) { out.insert(out.end(), more.begin(), more.end()); }

}  // namespace cp::testing
