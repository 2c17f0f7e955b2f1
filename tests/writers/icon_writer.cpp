/*
 * Writes icon and cursor containers: a 6-byte header, one 16-byte directory entry per image with
 * its size and offset, then each entry's data. bitmap_entry prepares a DIB for that data, and
 * icon32_file combines them into a single 32-bit entry with an all-zero AND mask.
 */
#include "tests/writers/icon_writer.h"

namespace cp::testing {

Data icon_file(const std::vector<IconEntry>& entries, unsigned type) {
  Data out;
  put_u16(out, 0);
  put_u16(out, type);
  put_u16(out, static_cast<unsigned>(entries.size()));
  // The first entry's data starts right after the directory: with two entries, at 6 + 32 = 38.
  auto offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
  for (const IconEntry& entry : entries) {
    out.insert(out.end(), {entry.width_byte, 1, entry.colours_byte, 0});
    put_u32(out, 0);  // planes and bit count, or the cursor's hotspot
    put_u32(out, static_cast<std::uint32_t>(entry.data.size()));
    put_u32(out, offset);
    offset += static_cast<std::uint32_t>(entry.data.size());
  }
  for (const IconEntry& entry : entries) append(out, entry.data);
  return out;
}

Data bitmap_entry(Dib dib, const Data& colour_rows, const Data& mask_rows) {
  // `dib` is a copy, so doubling the height to cover the colour and mask rows leaves the caller's
  // Dib untouched.
  dib.height *= 2;
  Data out = header_and_table(dib);
  append(out, colour_rows);
  append(out, mask_rows);
  return out;
}

Data icon32_file(const Data& rgb, int width, int height) {
  // One bit per pixel, each row padded to 32 bits: a width of 48 needs (48 + 31) / 32 * 4 = 8
  // bytes a row.
  const std::size_t mask_bytes = std::size_t((width + 31) / 32 * 4) * std::size_t(height);
  const Dib dib{.width = width, .height = height, .bits = 32};
  return icon_file(
      {{.width_byte = 0,
        .data = bitmap_entry(dib, stored_rows(rgb, width, height, 4), Data(mask_bytes, 0))}});
}

}  // namespace cp::testing
