#include <algorithm>

#include "dib.h"
#include "formats.h"

namespace cp::decode {

namespace {

constexpr std::size_t kDirectoryHeader = 6;
constexpr std::size_t kDirectoryEntry = 16;
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct Entry {
  std::uint8_t width = 0;    // 0 means 256
  std::uint8_t colours = 0;  // 0 for 256 colours or more
  std::uint32_t size = 0;
  std::uint32_t offset = 0;
};

Entry read_entry(Reader& reader) {
  Entry entry;
  entry.width = reader.u8();
  reader.u8();  // height: the bitmap's own header says it
  entry.colours = reader.u8();
  reader.skip(5);  // reserved, planes or hotspot x, bit count or hotspot y
  entry.size = reader.u32le();
  entry.offset = reader.u32le();
  return entry;
}

bool has_sixteen_colours_or_more(const Entry& entry) {
  return entry.colours == 0 || entry.colours >= 16;  // 0: 256 colours or more
}

// The first entry 32 pixels wide with 16 colours or more, else the last: the choice that
// decides which of an icon's sizes a slot shows.
Entry choose_entry(Reader& reader, unsigned count) {
  Entry entry;
  for (unsigned i = 0; i < count; ++i) {
    entry = read_entry(reader);
    if (entry.width == 32 && has_sixteen_colours_or_more(entry)) break;
  }
  return entry;
}

bool is_png(Bytes data) {
  return data.size() >= sizeof kPngSignature &&
         std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin());
}

std::variant<Picture, Error> decode_png_entry(Bytes data) {
  Result png = decode_png(data);
  if (const auto* error = std::get_if<Error>(&png)) return *error;
  Picture picture = std::move(std::get<Decoded>(png).still);
  picture.has_alpha = any_translucent(picture);
  return picture;
}

// The AND mask after the colour pixels: 1 bit a pixel, rows padded to 4 bytes, in the same
// order as the colour rows. A set bit leaves the screen showing through. (With a non-black
// colour Windows inverts the screen there; a picture cannot, so it is transparent too.)
std::optional<Error> apply_and_mask(const dib::Info& info, Bytes mask, Picture& picture) {
  const std::uint64_t stride = dib::row_stride(info.width, 1);
  const std::uint64_t row_bytes = (static_cast<std::uint64_t>(info.width) + 7) / 8;
  if (mask.size() < stride * static_cast<std::uint64_t>(info.height - 1) + row_bytes) {
    return Error::Truncated;
  }
  for (std::int64_t i = 0; i < info.height; ++i) {
    const std::uint8_t* row = mask.data() + static_cast<std::uint64_t>(i) * stride;
    const std::int64_t y = dib::picture_row(info, i);
    for (std::int64_t x = 0; x < info.width; ++x) {
      if (row[x / 8] & (0x80 >> (x % 8))) picture.rgba[(y * picture.width + x) * 4 + 3] = 0;
    }
  }
  picture.has_alpha = any_translucent(picture);
  return std::nullopt;
}

// A bitmap entry: header with the height of colour and mask together, colour table, colour
// pixels, AND mask.
std::variant<Picture, Error> decode_bitmap_entry(Bytes data) {
  Reader reader(data);
  auto read = dib::read_info(reader);
  if (const auto* error = std::get_if<Error>(&read)) return *error;
  dib::Info& info = std::get<dib::Info>(read);
  // Run-length coding would hide where the mask begins; icons never use it.
  if (info.coding != dib::Coding::Rgb && info.coding != dib::Coding::BitFields) {
    return Error::Unsupported;
  }
  info.height /= 2;
  // A 32-bit entry's fourth byte is alpha, unlike a BMP's.
  if (info.bits == 32 && info.coding == dib::Coding::Rgb) info.masks.alpha = 0xFF000000;
  const auto table = dib::read_palette(reader, info, dib::palette_entries(info));
  if (const auto* error = std::get_if<Error>(&table)) return *error;

  const Bytes pixels = data.subspan(reader.position());
  auto decoded = dib::read_pixels(info, pixels);
  if (const auto* error = std::get_if<Error>(&decoded)) return *error;
  Picture& picture = std::get<Picture>(decoded);
  // Alpha that is zero everywhere is no alpha: such entries rely on their mask.
  if (info.masks.alpha != 0 && any_alpha_set(picture)) return decoded;
  make_opaque(picture);
  const std::uint64_t colour_bytes =
      dib::row_stride(info.width, info.bits) * static_cast<std::uint64_t>(info.height);
  const Bytes mask = pixels.subspan(std::min<std::uint64_t>(colour_bytes, pixels.size()));
  if (const auto error = apply_and_mask(info, mask, picture)) return *error;
  return decoded;
}

}  // namespace

Result decode_icon(Bytes bytes) {
  Reader reader(bytes);
  const std::uint16_t reserved = reader.u16le();
  const std::uint16_t type = reader.u16le();
  const std::uint16_t count = reader.u16le();
  if (reader.overrun()) return Error::Truncated;
  if (reserved != 0 || (type != 1 && type != 2) || count == 0) return Error::Corrupt;
  if (bytes.size() < kDirectoryHeader + std::size_t{count} * kDirectoryEntry) {
    return Error::Truncated;
  }

  const Entry entry = choose_entry(reader, count);
  // The entry's data is exactly what its directory entry says; nothing past it is read.
  if (std::uint64_t{entry.offset} + entry.size > bytes.size()) return Error::Truncated;
  const Bytes data = bytes.subspan(entry.offset, entry.size);
  auto picture = is_png(data) ? decode_png_entry(data) : decode_bitmap_entry(data);
  if (const auto* error = std::get_if<Error>(&picture)) return *error;
  Decoded decoded;
  decoded.format = type == 1 ? Format::Icon : Format::Cursor;
  decoded.still = std::move(std::get<Picture>(picture));
  return decoded;
}

}  // namespace cp::decode
