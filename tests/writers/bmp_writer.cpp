/*
 * Serializes a Dib into BMP bytes. header_and_table writes the information header, the masks and
 * the colour table; bmp_file puts the 14-byte file header in front and places the pixels at an
 * offset that can be moved on purpose. stored_rows turns top-down RGB into bottom-up padded BGR(A)
 * rows.
 */
#include "tests/writers/bmp_writer.h"

#include <algorithm>

namespace cp::testing {

Data header_and_table(const Dib& dib) {
  Data out;
  put_u32(out, dib.header_size);
  // The 12-byte core header has 16-bit width and height and no compression or colour fields.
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
    // Headers of 52 bytes or more hold the masks inside them: 52 has room for three masks, 56 for
    // four. With 40 bytes every mask is written after the header.
    const bool masks_inside = dib.header_size >= 52;
    for (std::size_t i = 0; i < dib.masks.size(); ++i) {
      if (masks_inside && out.size() >= dib.header_size) break;
      put_u32(out, dib.masks[i]);
    }
    // Pads a large header such as 108 or 124 with zeros up to its stated size.
    out.resize(std::max<std::size_t>(out.size(), dib.header_size));
  }
  for (const Rgb& colour : dib.palette) {
    out.insert(out.end(), {colour[2], colour[1], colour[0]});
    // Core colour tables have 3-byte entries; every other header gets 4 bytes per entry.
    if (dib.header_size != 12) out.push_back(0);
  }
  return out;
}

Data bmp_file(const Dib& dib, int gap) {
  const Data head = header_and_table(dib);
  // For example, the default 40-byte header with no table gives 14 + 40 = 54.
  const auto offset = static_cast<std::uint32_t>(14 + static_cast<int>(head.size()) + gap);
  Data out = {'B', 'M'};
  put_u32(out, static_cast<std::uint32_t>(offset + dib.pixels.size()));
  put_u32(out, 0);  // reserved
  put_u32(out, offset);
  append(out, head);
  // A negative gap adds no bytes, so only the offset moves back into the table.
  out.resize(out.size() + static_cast<std::size_t>(std::max(gap, 0)));
  append(out, dib.pixels);
  return out;
}

Data bmp24_file(const Data& rgb, int width, int height) {
  return bmp_file(
      Dib{.width = width, .height = height, .pixels = stored_rows(rgb, width, height, 3)});
}

Data stored_rows(const Data& rgb, int width, int height, int bytes_per_pixel) {
  const std::size_t row_bytes = std::size_t(width) * bytes_per_pixel;
  Data out;
  // Each row is rounded up to a multiple of 4 bytes: 3 pixels at 3 bytes each is 9 bytes, padded
  // to 12.
  out.reserve((row_bytes + 3) / 4 * 4 * std::size_t(height));
  // Rows are stored bottom-up, so the last input row is written first.
  for (int y = height - 1; y >= 0; --y) {
    const std::uint8_t* row = rgb.data() + std::size_t(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      out.insert(out.end(), {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
      if (bytes_per_pixel == 4) out.push_back(255);
    }
    // (4 - 9 % 4) % 4 = 3 zero bytes; a row already on a multiple of 4 gets (4 - 0) % 4 = 0.
    out.insert(out.end(), (4 - row_bytes % 4) % 4, 0);
  }
  return out;
}

}  // namespace cp::testing
