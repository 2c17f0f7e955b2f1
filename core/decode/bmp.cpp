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

// Alpha from bit fields that is zero everywhere is a spare byte some writers leave unset,
// not a picture meant to be invisible.
void settle_alpha(const dib::Info& info, Picture& picture) {
  if (info.masks.alpha != 0 && !any_alpha_set(picture)) make_opaque(picture);
}

}  // namespace

Result decode_bmp(Bytes bytes) {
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

  auto pixels = dib::read_pixels(dib_info, bytes.subspan(offset));
  if (const auto* error = std::get_if<Error>(&pixels)) return *error;
  Decoded decoded;
  decoded.format = Format::Bmp;
  decoded.still = std::move(std::get<Picture>(pixels));
  settle_alpha(dib_info, decoded.still);
  return decoded;
}

}  // namespace cp::decode
