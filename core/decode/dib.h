#pragma once

// The device-independent bitmap that BMP files and the bitmap entries of icons and cursors
// share: an information header (the 12-byte core header, the 16- to 64-byte OS/2 headers, or
// the 40-byte header and its V2 to V5 extensions), optional bit-field masks, a colour table
// and the pixel rows, bottom-up unless the height is negative.

#include <cstdint>
#include <variant>
#include <vector>

#include "error.h"
#include "raster.h"
#include "reader.h"
#include "rows.h"

namespace cp::decode::dib {

enum class Coding { Rgb, Rle8, Rle4, BitFields };

struct Masks {
  std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

struct Info {
  std::uint32_t header_size = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // rows, always positive; top_down tells their order
  bool top_down = false;
  int bits = 0;
  Coding coding = Coding::Rgb;
  Masks masks;                     // for 16 and 32 bits: the header's, or the defaults
  std::uint32_t colours_used = 0;  // the header's field; 0 when it has none
  std::vector<Rgba> palette;       // at most 256 entries, filled by read_palette
};

// Reads the information header at the reader's position and the masks that may follow it,
// leaving the reader at the colour table.
std::variant<Info, Error> read_info(Reader& reader);

// Entries the colour table holds: colours-used, or 2^bits for 8 bits or fewer when it is 0.
// Tables of pictures above 8 bits are never used, only skipped.
std::uint64_t palette_entries(const Info& info);

// Bytes a colour table entry takes: 3 after the core header, 4 otherwise.
unsigned palette_entry_size(const Info& info);

// Reads `entries` colour table entries at the reader's position into info.palette, keeping
// the first 256 (no pixel can index further). Truncated when the table is cut short.
std::variant<std::monostate, Error> read_palette(Reader& reader, Info& info, std::uint64_t entries);

// Bytes a stored row of uncompressed pixels takes, padded to a multiple of 4.
std::uint64_t row_stride(std::int64_t width, int bits);

// The picture row that the stored row `index` becomes.
inline std::int64_t picture_row(const Info& info, std::int64_t index) {
  return info.top_down ? index : info.height - 1 - index;
}

// Decodes uncompressed pixel data, which begins with the first stored row. With an alpha mask
// the alpha comes from the pixels as stored; the caller decides what an all-zero alpha means.
std::variant<Picture, Error> read_pixels(const Info& info, Bytes pixels);

// Why uncompressed pixel data cannot be read, if it cannot: a picture too large or data too short.
std::optional<Error> check_uncompressed(const Info& info, Bytes pixels);

// Uncompressed pixel data (check_uncompressed passed) into `rows`, stored row after stored row.
void read_pixel_rows(const Info& info, Bytes pixels, PictureRows& rows);

// Some pixel of uncompressed data (check_uncompressed passed) has an alpha above 0 under the
// alpha mask.
bool any_alpha_stored(const Info& info, Bytes pixels);

// Run-length coded pixel data (RLE8, RLE4) of a picture whose size passed check_size into
// `rows`, every row in stored order. Defined in dib_rle.cpp.
std::optional<Error> read_rle_pixels(const Info& info, Bytes pixels, PictureRows& rows);

}  // namespace cp::decode::dib
