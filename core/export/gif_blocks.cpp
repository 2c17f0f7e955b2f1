/*
 * Appends GIF89a blocks to a byte vector, with 16-bit fields little-endian. A caller writes the
 * header with its global table, optionally the looping extension, then a graphic control block and
 * an image descriptor for each frame, and finally the trailer; the image data between them is
 * written elsewhere. put_graphic_control returns the position of its delay so that set_delay can
 * rewrite it later.
 */
#include "core/export/gif_blocks.h"

#include <algorithm>
#include <bit>

namespace cp::exporting {

namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kGraphicControl = 0xF9;
constexpr std::uint8_t kApplication = 0xFF;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kTableFlag = 0x80;
constexpr std::uint8_t kColourResolution = 0x70;  // 8 bits a primary in the source
constexpr std::uint8_t kDoNotDispose = 1 << 2;    // disposal method 1, in bits 2 to 4
constexpr std::uint8_t kTransparentFlag = 1;

void put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

// The size field of a colour table flag byte: 2^(field + 1) entries.
std::uint8_t table_size_field(const Palette& palette) {
  // The table size is a power of two, so its count of trailing zeros is the exponent: 256 entries
  // give 8 - 1 = 7.
  return static_cast<std::uint8_t>(
      std::countr_zero(static_cast<unsigned>(table_entries(static_cast<int>(palette.size())))) - 1);
}

void put_table(std::vector<std::uint8_t>& out, const Palette& palette) {
  const int entries = table_entries(static_cast<int>(palette.size()));
  for (int i = 0; i < entries; ++i) {
    // Entries past the end of the palette are padded with black up to the power-of-two size.
    const Rgb c = i < static_cast<int>(palette.size()) ? palette[static_cast<std::size_t>(i)] : 0;
    out.push_back(static_cast<std::uint8_t>(red(c)));
    out.push_back(static_cast<std::uint8_t>(green(c)));
    out.push_back(static_cast<std::uint8_t>(blue(c)));
  }
}

}  // namespace

int table_entries(int colours) {
  // At least two entries, the smallest table that the size field allows: 3 colours give 4 entries,
  // 1 colour gives 2.
  return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(colours, 2))));
}

void put_header(std::vector<std::uint8_t>& out, int width, int height, const Palette& global) {
  for (char c : {'G', 'I', 'F', '8', '9', 'a'}) out.push_back(static_cast<std::uint8_t>(c));
  put16(out, width);
  put16(out, height);
  // The table flag, colour resolution and table size share one byte: a 256-colour table gives 0x80
  // | 0x70 | 7 = 0xF7.
  out.push_back(kTableFlag | kColourResolution | table_size_field(global));
  out.push_back(0);  // background colour index
  out.push_back(0);  // no pixel aspect ratio given
  put_table(out, global);
}

void put_looping(std::vector<std::uint8_t>& out) {
  out.insert(out.end(), {kExtension, kApplication, 11});
  for (char c : {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'})
    out.push_back(static_cast<std::uint8_t>(c));
  // The 3 is the length of the sub-block: its id, 1, then the two bytes of the loop count.
  out.insert(out.end(), {3, 1});  // sub-block 1: the loop count
  put16(out, 0);                  // 0: for ever
  out.push_back(0);
}

std::size_t put_graphic_control(std::vector<std::uint8_t>& out, int delay_cs,
                                int transparent_index) {
  out.insert(out.end(), {kExtension, kGraphicControl, 4});
  // This disposal method leaves the frame in place for the next one to draw over; the transparency
  // flag is set only for a non-negative index.
  out.push_back(kDoNotDispose | (transparent_index >= 0 ? kTransparentFlag : 0));
  const std::size_t delay_at = out.size();
  put16(out, delay_cs);
  out.push_back(static_cast<std::uint8_t>(transparent_index >= 0 ? transparent_index : 0));
  out.push_back(0);
  return delay_at;
}

void set_delay(std::vector<std::uint8_t>& out, std::size_t delay_at, int delay_cs) {
  out[delay_at] = static_cast<std::uint8_t>(delay_cs & 0xFF);
  out[delay_at + 1] = static_cast<std::uint8_t>(delay_cs >> 8 & 0xFF);
}

void put_image_descriptor(std::vector<std::uint8_t>& out, const Rect& rect, const Palette* local) {
  out.push_back(kImageSeparator);
  put16(out, rect.left);
  put16(out, rect.top);
  put16(out, rect.width);
  put16(out, rect.height);
  if (!local) {
    // With no local table the packed byte is zero, so the frame uses the global palette.
    out.push_back(0);
    return;
  }
  out.push_back(kTableFlag | table_size_field(*local));
  put_table(out, *local);
}

void put_trailer(std::vector<std::uint8_t>& out) { out.push_back(kTrailer); }

}  // namespace cp::exporting
