#include <algorithm>

#include "dib.h"
#include "formats.h"

namespace cp::decode {

namespace {

constexpr std::uint16_t kSignature = 0x4D42;  // "BM", little-endian
constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kCoreHeaderEnd = kFileHeader + 12;

// The core header has no colours-used field, so a table shorter than 2^bits entries shows
// only in the pixel offset: such files exist, and their table ends where the pixels begin.
std::uint64_t core_palette_entries(const dib::Info& info, std::uint64_t offset) {
  const std::uint64_t full = dib::palette_entries(info);
  if (offset < kCoreHeaderEnd) return full;
  return std::min(full, (offset - kCoreHeaderEnd) / dib::palette_entry_size(info));
}

// Reads the colour table that follows the headers; pictures above 8 bits use none, and a
// table they carry is skipped along with any other gap before the pixels.
std::optional<Error> read_colour_table(Reader& reader, dib::Info& info, std::uint64_t offset) {
  if (info.bits > 8) return std::nullopt;
  const std::uint64_t entries =
      info.header_size == 12 ? core_palette_entries(info, offset) : dib::palette_entries(info);
  const auto read = dib::read_palette(reader, info, entries);
  if (const auto* error = std::get_if<Error>(&read)) return *error;
  return std::nullopt;
}

bool run_length_coded(const dib::Info& info) {
  return info.coding == dib::Coding::Rle8 || info.coding == dib::Coding::Rle4;
}

Result read_run_length_coded(const dib::Info& info, Bytes pixels, ShownWithin shown) {
  if (const auto error = check_size(info.width, info.height)) return *error;
  PictureRows rows(info.width, info.height, row_reduction(info.width, info.height, shown));
  if (const auto error = dib::read_rle_pixels(info, pixels, rows)) return *error;
  return rows.take_decoded(Format::Bmp);
}

}  // namespace

Result decode_bmp(Bytes bytes) { return decode_bmp_within(bytes, {}); }

Result decode_bmp_within(Bytes bytes, ShownWithin shown) {
  Reader reader(bytes);
  const std::uint16_t signature = reader.u16le();
  reader.skip(8);  // file size and two reserved words, which nothing needs
  const std::uint64_t offset = reader.u32le();
  if (reader.overrun()) return Error::Truncated;
  if (signature != kSignature) return Error::Corrupt;

  auto info = dib::read_info(reader);
  if (const auto* error = std::get_if<Error>(&info)) return *error;
  dib::Info& dib_info = std::get<dib::Info>(info);
  if (const auto error = read_colour_table(reader, dib_info, offset)) return *error;
  // Pixels that would start inside the headers or the table: the offset is wrong.
  if (offset < reader.position()) return Error::Corrupt;
  if (offset > bytes.size()) return Error::Truncated;

  const Bytes pixels = bytes.subspan(offset);
  if (run_length_coded(dib_info)) return read_run_length_coded(dib_info, pixels, shown);
  if (const auto error = dib::check_uncompressed(dib_info, pixels)) return *error;
  // Alpha from bit fields that is zero everywhere is a spare byte some writers leave unset,
  // not a picture meant to be invisible.
  const bool has_alpha = dib::any_alpha_stored(dib_info, pixels);
  if (!has_alpha) dib_info.masks.alpha = 0;
  PictureRows rows(dib_info.width, dib_info.height,
                   row_reduction(dib_info.width, dib_info.height, shown));
  dib::read_pixel_rows(dib_info, pixels, rows);
  Decoded decoded = rows.take_decoded(Format::Bmp);
  decoded.still.has_alpha = has_alpha && decoded.still.has_alpha;
  return decoded;
}

}  // namespace cp::decode
